#pragma once
// The main frame's module document: "module.ini" in the program folder. An
// entry of its section MODULE stands in for a marker file of that name.
#include <string_view>

// Loads "module.ini" from the program folder unless a document is loaded
// already; a missing file gives an empty document.
void LoadModuleDocument();
// Releases the document; GetModuleValue answers 0 afterwards.
void ReleaseModuleDocument();
bool IsModuleDocumentLoaded();
// The value of key in section MODULE read as a signed decimal integer; 0 when
// no document is loaded, the key is empty or missing.
int GetModuleValue(std::u16string_view key);
