// Cut, Copy, Paste and Delete in the file browser. Cut and Copy fill the application's
// clipboard; Paste and a confirmed Delete hand a request to a file operation, which
// works in its own progress window. The view itself reloads through its folder watch.
#pragma once

class CFileBrowser;

// Runs ID_CUT, ID_COPY, ID_PASTE or ID_DELETE; false for any other command.
bool HandleFileOpCommand(CFileBrowser& browser, int commandId);
