#pragma once

// What the radio test and tuning library sets up beside its page rows (in
// the page catalogue): the developer, test mode, tuning and repeater test
// dialogs' runners with the device commands.
void SetUpTuningPages();
