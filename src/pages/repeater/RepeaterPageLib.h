#pragma once

// What the repeater page library sets up beside its page rows (in the page
// catalogue): before a save, the open tone page stores the group it shows.
void SetUpRepeaterPages();
