#pragma once
// Registers the DMR contact page, its PDT-numbered variant and the group list page with the page
// registry, and the group list page's Refresh with the page operations.
void RegisterContactPages();
