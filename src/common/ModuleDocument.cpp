#include "common/ModuleDocument.h"

void LoadModuleDocument() {}
void ReleaseModuleDocument() {}
bool IsModuleDocumentLoaded() { return false; }
int GetModuleValue(std::u16string_view) { return 0; }
