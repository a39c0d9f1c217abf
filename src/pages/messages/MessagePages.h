#pragma once

// What the message page library sets up beside its page rows (in the page
// catalogue): Save first lets the open key page store the value being typed.
void SetUpMessagePages();

// The open encryption key page stores the value being typed (the Save hook
// runs this first, so that the masked-key check sees it).
void ReleaseEncryptFocus();
