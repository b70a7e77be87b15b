#pragma once

namespace C4 {

/// Saves the frame last drawn as the next free Screenshot_0001.tga, Screenshot_0002.tga and so on. The variable
/// "SaveBaseDir" names the folder, absolute or within the home folder. A file that cannot be written is skipped.
void SaveScreenshotTga();

} // namespace C4
