#pragma once
// Registers the pages of the information library (the radio information
// page) with the page registry.
void RegisterInfoPages();
