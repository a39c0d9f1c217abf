#pragma once
// Registers the repeater pages with the page registry, under the class names
// the repeater device tree opens.
void RegisterRepeaterPages();
