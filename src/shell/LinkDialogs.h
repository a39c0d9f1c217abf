#pragma once
// Puts the radio link's dialogs behind the device commands of the main
// frame: the read/write dialog (Read and Write), with the frame as the host
// the sessions report to; the file download dialog in its modes, the batch
// firmware download (following the radio list) and the voice prompt tool.
class CMainFrame;

void InstallLinkDialogs(CMainFrame& frame);
