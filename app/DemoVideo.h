#pragma once

#include <QCommandLineOption>

class QWidget;

// The demo's video option: the page keeps its grid's bar hidden, so the demo host brings the
// grid and the split bar on screen itself and opens a door's camera.
namespace DemoVideo {

QCommandLineOption Option();
// Finds the page under pRoot, shows its grid and double-clicks the first door in the group tree.
void Start(QWidget* pRoot);

} // namespace DemoVideo
