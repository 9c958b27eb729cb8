#pragma once

#include <QString>

namespace LumGUI {

// The host's current skin, the folder name under "./Skin/" ("theme1" unless the host changes it).
QString GetSkinVersion();
void SetSkinVersion(const QString& strVersion);

} // namespace LumGUI
