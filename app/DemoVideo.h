#pragma once

class QWidget;

// The demo's video option: the page keeps its grid's bar hidden, so the demo host brings the
// grid and the split bar on screen itself and opens a door's camera.
namespace DemoVideo {

// The console page under pRoot, or null.
QWidget* FindPage(QWidget* pRoot);
// Shows the page's video grid the way its View button does.
void ShowView(QWidget* pPage);
// Finds the page under pRoot, shows its grid and double-clicks the first door in the group tree.
void Start(QWidget* pRoot);
// Window 1 of the grid under pRoot plays a camera.
bool CameraOpen(QWidget* pRoot);

} // namespace DemoVideo
