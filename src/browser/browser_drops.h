// Files other programs drop on a browser: on a folder row they go into that folder, on
// a drive or share row into its root, anywhere else in a folder on show into that folder.
#pragma once

class CFileBrowser;

// Makes every item view of `browser` take such drops.
void AcceptFileDrops(CFileBrowser& browser);
