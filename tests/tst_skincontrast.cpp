// Every window the page opens reads in both skins: each one is opened the way the operator meets
// it, grabbed, and every visible text is measured against its background on the rendered pixels.
// Set PELMORA_GRAB_DIR to keep the grabs.

#include "ConsoleFixture.h"
#include "PopupFixture.h"
#include "tree_menu_util.h"

#include "ACSMainControl/ACSMainControl.h"
#include "ACSMainControl/DeviceDetailedInfo.h"
#include "ACSMainControl/TreeMenuRules.h"
#include "ACSMainControl/collect/DrawCardInfo.h"
#include "ACSMainControl/collect/DrawFaceTypes.h"
#include "ACSMainControl/collect/DrawUserFaceDataInfo.h"
#include "ACSMainControl/eventpopup/EventLinkVideo.h"
#include "LumGUI/LumGUI.h"
#include "LumGUI/LumMenu.h"
#include "LumGUI/LumMessageBox.h"
#include "UICommonMdl/TarnAddGroup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QtTest>
#include <cmath>

namespace {

// WCAG 2 relative luminance of an sRGB colour.
double Luminance(QRgb rgb)
{
    // Channels run 0 to 255. Values up to 10 fall in the straight part of the curve, the rest in
    // the power part: 0x77 is 119, 119 / 255 = 0.467, which gives about 0.184.
    const auto linear = [](int iChannel) {
        const double d = iChannel / 255.0;
        return d <= 0.03928 ? d / 12.92 : std::pow((d + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so black gives 0, white gives 1, and a grey gives the value of its
    // one channel.
    return 0.2126 * linear(qRed(rgb)) + 0.7152 * linear(qGreen(rgb)) + 0.0722 * linear(qBlue(rgb));
}

// The order of the two colours does not matter. The result runs from 1 for equal luminance to 21
// for black on white, (1 + 0.05) / (0 + 0.05).
double ContrastRatio(QRgb rgbA, QRgb rgbB)
{
    const double dA = Luminance(rgbA);
    const double dB = Luminance(rgbB);
    return (qMax(dA, dB) + 0.05) / (qMin(dA, dB) + 0.05);
}

struct Measure_t
{
    QRgb rgbBackground = 0;
    QRgb rgbText = 0;
    // A ratio of 1 is the worst there is, so a text with no pixels to measure fails the check
    // instead of passing it.
    double dRatio = 1.0;
};

// Within rc of a grab: the background is the commonest colour, the text the pixel farthest
// from it in luminance.
Measure_t MeasureText(const QImage& img, const QRect& rc)
{
    Measure_t stu;
    // Clipping to the image keeps pixel() below from reading outside it.
    const QRect rcIn = rc & img.rect();
    if (rcIn.isEmpty())
        return stu;
    // Alpha is forced to opaque in the keys, so one colour cannot be split over several counts.
    QHash<QRgb, int> hashCount;
    for (int y = rcIn.top(); y <= rcIn.bottom(); ++y)
        for (int x = rcIn.left(); x <= rcIn.right(); ++x)
            ++hashCount[img.pixel(x, y) | 0xff000000u];
    int iBest = -1;
    for (auto it = hashCount.cbegin(); it != hashCount.cend(); ++it) {
        // On equal counts the smaller colour value wins. QHash has no fixed order, and without
        // this rule the chosen background could change from run to run.
        if (it.value() > iBest || (it.value() == iBest && it.key() < stu.rgbBackground)) {
            iBest = it.value();
            stu.rgbBackground = it.key();
        }
    }
    const double dBack = Luminance(stu.rgbBackground);
    // Starting below zero lets the first colour in. An area of a single colour then ends with text
    // equal to background and a ratio of 1, which is how blank text shows up.
    double dFarthest = -1;
    stu.rgbText = stu.rgbBackground;
    for (auto it = hashCount.cbegin(); it != hashCount.cend(); ++it) {
        // Smoothed glyph edges lie between the two colours, so the farthest pixel comes from the
        // core of a stroke. Anything else drawn in the area could win as well, which is why the
        // callers cut away borders, icons and marks.
        const double d = std::abs(Luminance(it.key()) - dBack);
        if (d > dFarthest) {
            dFarthest = d;
            stu.rgbText = it.key();
        }
    }
    stu.dRatio = ContrastRatio(stu.rgbBackground, stu.rgbText);
    return stu;
}

struct Text_t
{
    QString strWhat;
    QRect rc; // in the window's coordinates
};

// Disabled controls are left out, as contrast rules leave out what cannot be used.
bool Shown(const QWidget* pWidget, const QWidget* pWindow)
{
    // isVisibleTo asks whether the widget would show if the window did, so a control on a hidden
    // page or inside a hidden parent is left out.
    return pWidget->isVisibleTo(pWindow) && pWidget->isEnabled() && pWidget->width() > 0 &&
           pWidget->height() > 0;
}

QRect InWindow(const QWidget* pWidget, const QWidget* pWindow, const QRect& rc)
{
    // The area is cut to the widget's own rectangle, so that it cannot take in pixels of a
    // neighbour. MeasureText later cuts it to the grab.
    return QRect(pWidget->mapTo(pWindow, rc.topLeft()), rc.size()) &
           QRect(pWidget->mapTo(pWindow, QPoint(0, 0)), pWidget->size());
}

QString Named(const QObject* pObject, const QString& strText)
{
    // The three strings go in with one arg() call, so a percent sign and digit inside a caption
    // are not taken for a placeholder. Long texts are cut to 40 characters to keep the failure
    // lines short.
    return QStringLiteral("%1 %2 \"%3\"")
        .arg(QString::fromLatin1(pObject->metaObject()->className()), pObject->objectName(),
             strText.left(40));
}

// The texts of a window's labels, buttons, line edits, headers and cells, each with the part of
// the window it is drawn in (icons, check boxes and sort marks left out).
QList<Text_t> VisibleTexts(QWidget* pWindow)
{
    QList<Text_t> listTexts;
    for (QLabel* pLabel : pWindow->findChildren<QLabel*>()) {
        // A label that shows only a picture has no text and is passed over here.
        if (!Shown(pLabel, pWindow) || pLabel->text().trimmed().isEmpty())
            continue;
        listTexts.append(
            {Named(pLabel, pLabel->text()), InWindow(pLabel, pWindow, pLabel->contentsRect())});
    }
    for (QAbstractButton* pButton : pWindow->findChildren<QAbstractButton*>()) {
        if (!Shown(pButton, pWindow) || pButton->text().trimmed().isEmpty())
            continue;
        // The inset of 3 pixels keeps the button's frame out, as a frame pixel could otherwise be
        // taken for the text.
        QRect rc = pButton->rect().adjusted(3, 3, -3, -3);
        // The style tells where a check box's caption lies, which leaves the indicator out.
        if (auto* pCheck = qobject_cast<QCheckBox*>(pButton)) {
            QStyleOptionButton opt;
            opt.initFrom(pCheck);
            opt.text = pCheck->text();
            rc = pCheck->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, pCheck);
        } else if (!pButton->icon().isNull()) {
            // With an icon the area shrinks to a box of the text's size, centred in the button. In
            // a button 100 wide the inset area starts at 3 and is 94 wide, so a text 40 wide is
            // measured from 3 + (94 - 40) / 2 = 30.
            const QSize sizeText(pButton->fontMetrics().horizontalAdvance(pButton->text()),
                                 pButton->fontMetrics().height());
            rc = QStyle::alignedRect(pButton->layoutDirection(), Qt::AlignCenter, sizeText, rc);
        }
        listTexts.append({Named(pButton, pButton->text()), InWindow(pButton, pWindow, rc)});
    }
    for (QLineEdit* pEdit : pWindow->findChildren<QLineEdit*>()) {
        // A placeholder is not part of text(), so an edit showing only that is not measured.
        if (!Shown(pEdit, pWindow) || pEdit->text().isEmpty())
            continue;
        listTexts.append({Named(pEdit, pEdit->text()),
                          InWindow(pEdit, pWindow, pEdit->rect().adjusted(3, 3, -3, -3))});
    }
    for (QHeaderView* pHeader : pWindow->findChildren<QHeaderView*>()) {
        if (!Shown(pHeader, pWindow) || !pHeader->model())
            continue;
        // The index is the logical one throughout, for the header data, the hidden state and the
        // position alike, so the texts stay with their sections even when columns have been moved.
        for (int i = 0; i < pHeader->count(); ++i) {
            const QString strText =
                pHeader->model()->headerData(i, pHeader->orientation()).toString();
            if (pHeader->isSectionHidden(i) || strText.trimmed().isEmpty())
                continue;
            const QRect rcSection = pHeader->orientation() == Qt::Horizontal
                                        ? QRect(pHeader->sectionViewportPosition(i), 0,
                                                pHeader->sectionSize(i), pHeader->height())
                                        : QRect(0, pHeader->sectionViewportPosition(i),
                                                pHeader->width(), pHeader->sectionSize(i));
            // The inset leaves out the lines between sections, and the cut with the viewport drops
            // sections scrolled out of sight.
            QRect rc = rcSection.adjusted(2, 2, -2, -2) & pHeader->viewport()->rect();
            if (rc.isEmpty())
                continue;
            // The sort mark at the section's right end is no text.
            if (pHeader->isSortIndicatorShown() && pHeader->sortIndicatorSection() == i)
                rc.setRight(rc.right() - qMax(16, rcSection.height()));
            // Section positions are in viewport coordinates, hence the viewport and not the header
            // is mapped. For a sorted section 24 high the area now ends 24 pixels earlier, and for
            // one 12 high it ends 16 earlier.
            listTexts.append({Named(pHeader, strText), InWindow(pHeader->viewport(), pWindow, rc)});
        }
    }
    for (QAbstractItemView* pView : pWindow->findChildren<QAbstractItemView*>()) {
        // A header is itself an item view. It is skipped here because the loop above has measured
        // it.
        if (qobject_cast<QHeaderView*>(pView) || !Shown(pView, pWindow) || !pView->model())
            continue;
        QAbstractItemModel* pModel = pView->model();
        // rowCount() and index() get no parent, so the walk covers the top level of the model.
        for (int iRow = 0; iRow < pModel->rowCount(); ++iRow) {
            for (int iColumn = 0; iColumn < pModel->columnCount(); ++iColumn) {
                const QModelIndex index = pModel->index(iRow, iColumn);
                const QString strText = index.data().toString();
                // Cells scrolled out of the viewport come out empty and are skipped, as only
                // rendered pixels can be measured.
                const QRect rcCell = pView->visualRect(index) & pView->viewport()->rect();
                if (strText.trimmed().isEmpty() || rcCell.isEmpty())
                    continue;
                // A check box beside the text is no text.
                QRect rc = rcCell;
                // A valid check state is what makes a view draw an indicator in the cell.
                if (index.data(Qt::CheckStateRole).isValid()) {
                    QStyleOptionViewItem opt;
                    opt.initFrom(pView);
                    // The style gets the whole cell, not the part in view, because it places the
                    // indicator from the cell's edge.
                    opt.rect = pView->visualRect(index);
                    opt.features = QStyleOptionViewItem::HasCheckIndicator;
                    const QRect rcCheck = pView->style()->subElementRect(
                        QStyle::SE_ItemViewItemCheckIndicator, &opt, pView);
                    // An indicator whose last pixel column is 17 makes the text area start at 19.
                    rc.setLeft(rcCheck.right() + 2);
                }
                // Row and column are added to the name because several cells may hold the same
                // text.
                listTexts.append(
                    {Named(pView, strText) + QStringLiteral(" (%1, %2)").arg(iRow).arg(iColumn),
                     InWindow(pView->viewport(), pWindow, rc)});
            }
        }
    }
    return listTexts;
}

// A menu's enabled entries; the icon and check column is left out.
QList<Text_t> MenuTexts(QMenu* pMenu)
{
    QList<Text_t> listTexts;
    // With icons of 16 pixels and a margin of 1 the column is 16 + 2 * 1 + 8 = 26 wide. Check
    // marks and icons inside it would otherwise count as text.
    const int iIconColumn =
        pMenu->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, pMenu) +
        2 * pMenu->style()->pixelMetric(QStyle::PM_MenuHMargin, nullptr, pMenu) + 8;
    for (QAction* pAction : pMenu->actions()) {
        if (pAction->isSeparator() || !pAction->isVisible() || !pAction->isEnabled() ||
            pAction->text().trimmed().isEmpty())
            continue;
        // The geometry is in the menu's coordinates, and the menu is the window that is grabbed,
        // so nothing needs mapping.
        QRect rc = pMenu->actionGeometry(pAction).adjusted(0, 1, -1, -1);
        rc.setLeft(rc.left() + iIconColumn);
        listTexts.append({QStringLiteral("menu entry \"%1\"").arg(pAction->text()), rc});
    }
    return listTexts;
}

// WCAG 2 asks for this ratio for text of normal size at level AA. Here it holds for large text
// too.
constexpr double k_dMinimum = 4.5;

// What a grab of a window shows that fails the contrast, one line per text; pnTexts counts the
// texts measured.
QStringList CheckWindow(QWidget* pWindow, const QString& strName, int* pnTexts)
{
    // grab() renders the widget itself, so other windows lying over it on the screen do not get
    // into the picture.
    const QImage img = pWindow->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QString strDir = qEnvironmentVariable("PELMORA_GRAB_DIR");
    if (!strDir.isEmpty()) {
        QDir().mkpath(strDir);
        QString strFile = strName;
        // Each run of other characters becomes one underscore: "new group, themeWhite" is saved as
        // new_group_themeWhite.png.
        strFile.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
        img.save(QDir(strDir).filePath(strFile + QStringLiteral(".png")));
    }
    // Menu entries are painted by the menu and are not widgets, so they have to be found through
    // its actions.
    auto* pMenu = qobject_cast<QMenu*>(pWindow);
    const QList<Text_t> listTexts = pMenu ? MenuTexts(pMenu) : VisibleTexts(pWindow);
    QStringList listFailures;
    for (const Text_t& stuText : listTexts) {
        const Measure_t stu = MeasureText(img, stuText.rc);
        if (stu.dRatio >= k_dMinimum)
            continue;
        listFailures << QStringLiteral("%1: %2:1, text %3 on %4")
                            .arg(stuText.strWhat)
                            .arg(stu.dRatio, 0, 'f', 2)
                            .arg(QColor(stu.rgbText).name(), QColor(stu.rgbBackground).name());
    }
    *pnTexts += listTexts.size();
    // The count was added to, not set, so the caller must start it at 0.
    return listFailures;
}

bool Exposed(QWidget* pWidget)
{
    // Null is allowed, so finders that have found nothing yet can be passed straight in. A widget
    // without a native window of its own counts as not exposed.
    return pWidget && pWidget->isVisible() && pWidget->windowHandle() &&
           pWidget->windowHandle()->isExposed();
}

template <typename T> T* TopLevel()
{
    // Returns the first exposed window of the type or of a class derived from it, and null while
    // there is none, which lets the steps below poll for it.
    for (QWidget* pWidget : QApplication::topLevelWidgets()) {
        if (auto* p = qobject_cast<T*>(pWidget); p && Exposed(p))
            return p;
    }
    return nullptr;
}

// Each value has an entry in windows_data() and a case in windows(). A new window needs all three.
enum Window_e
{
    WND_DEVICE_DETAILS,
    WND_NEW_GROUP,
    WND_NEW_REGION,
    WND_BOX_DELETE_MAP,
    WND_BOX_GROUP_NOT_EMPTY,
    WND_BOX_NEW_GROUP_FAILED,
    WND_BOX_SELECT_DOOR,
    WND_BOX_DOOR_MODE,
    WND_BOX_CLOSE_ALL_VIDEO,
    WND_CARD_DIALOG,
    WND_CARD_SAVE_AS,
    WND_FACE_DIALOG,
    WND_POPUP,
    WND_POPUP_CONFIRM,
    WND_TREE_MENU,
    WND_WINDOW_MENU,
    WND_WINDOW_SUBMENU,
};

} // namespace

// QFETCH can carry the enum only as a metatype, and the macro must stand outside any namespace.
Q_DECLARE_METATYPE(Window_e)

class TestSkinContrast : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs a test slot once for each row added by the slot of the same name ending in
    // _data.
    void measure_data();
    void measure();
    void windows_data();
    void windows();
    void cleanup();
};

// The measure itself tells a blank text from a readable one on rendered pixels.
void TestSkinContrast::measure_data()
{
    QTest::addColumn<QString>("strSheet");
    QTest::addColumn<bool>("bReadable");
    // These two greys have a ratio of about 1.01, and the pair in the next row about 1.57, both
    // under 4.5.
    QTest::newRow("light text on the light frame")
        << "background-color: #efefef; color: #eeeeee;" << false;
    QTest::newRow("grey on grey") << "background-color: #777777; color: #999999;" << false;
    // The last two pairs reach about 13.2 and 13.8, far enough above the limit that smoothed glyph
    // edges do not matter.
    QTest::newRow("dark text on the light frame")
        << "background-color: #efefef; color: #232629;" << true;
    QTest::newRow("light text on the dark frame")
        << "background-color: #1f2226; color: #eeeeee;" << true;
}

void TestSkinContrast::measure()
{
    QFETCH(QString, strSheet);
    QFETCH(bool, bReadable);
    QWidget window;
    window.setStyleSheet(QStringLiteral("QWidget { %1 }").arg(strSheet));
    auto* pLabel = new QLabel(QStringLiteral("Device Title:"), &window);
    pLabel->setGeometry(10, 10, 150, 20);
    window.resize(200, 50);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    int nTexts = 0;
    const QStringList listFailures = CheckWindow(&window, QStringLiteral("measure"), &nTexts);
    // The one label must be found exactly once. Without this a readable row would pass even if
    // nothing had been measured.
    QCOMPARE(nTexts, 1);
    QCOMPARE(listFailures.isEmpty(), bReadable);
}

void TestSkinContrast::windows_data()
{
    QTest::addColumn<QString>("strSkin");
    QTest::addColumn<Window_e>("eWindow");
    const struct
    {
        const char* szName;
        Window_e eWindow;
    } aWindows[] = {
        {"device details", WND_DEVICE_DETAILS},
        {"new group", WND_NEW_GROUP},
        {"new region", WND_NEW_REGION},
        {"delete map box", WND_BOX_DELETE_MAP},
        {"group not empty box", WND_BOX_GROUP_NOT_EMPTY},
        {"new group failed box", WND_BOX_NEW_GROUP_FAILED},
        {"select door box", WND_BOX_SELECT_DOOR},
        {"door mode box", WND_BOX_DOOR_MODE},
        {"close all video box", WND_BOX_CLOSE_ALL_VIDEO},
        {"card dialog", WND_CARD_DIALOG},
        {"card export file dialog", WND_CARD_SAVE_AS},
        {"face dialog", WND_FACE_DIALOG},
        {"verification pop-up", WND_POPUP},
        {"remote open confirmation box", WND_POPUP_CONFIRM},
        {"tree menu", WND_TREE_MENU},
        {"window menu", WND_WINDOW_MENU},
        {"window menu, scale entries", WND_WINDOW_SUBMENU},
    };
    // Every window is combined with both skins, 17 * 2 = 34 rows. The tag, such as "tree menu,
    // theme1", also names the saved grab.
    for (const char* szSkin : {"theme1", "themeWhite"})
        for (const auto& stu : aWindows)
            QTest::addRow("%s, %s", stu.szName, szSkin)
                << QString::fromLatin1(szSkin) << stu.eWindow;
}

void TestSkinContrast::cleanup()
{
    // Runs after every row, also one that a failed QVERIFY ended early, so a themeWhite row does
    // not leave its skin to the next.
    LumGUI::SetSkinVersion(QStringLiteral("theme1"));
}

void TestSkinContrast::windows()
{
    QFETCH(QString, strSkin);
    QFETCH(Window_e, eWindow);
    // The skin is set before any page or window of this row is built.
    LumGUI::SetSkinVersion(strSkin);
    const QString strRow = QString::fromLatin1(QTest::currentDataTag());

    QStringList listFailures;
    int nTexts = 0;
    // Closing may delete the window. The guarded pointer then turns null, and the check at the end
    // can still use it.
    QPointer<QWidget> pChecked;
    // Checks the window once it shows, then closes it with fnClose.
    const auto check = [&](ScriptRunner& script, std::function<QWidget*()> fnFind,
                           std::function<void(QWidget*)> fnClose) {
        script.Wait([fnFind] { return Exposed(fnFind()); });
        // The steps run long after this lambda has returned, so both functions are copied into
        // them. The results are held by reference, which works because they are locals of
        // windows() and outlive the run.
        script.Do([&, fnFind, fnClose] {
            QWidget* pWindow = fnFind();
            pChecked = pWindow;
            listFailures << CheckWindow(pWindow, strRow, &nTexts);
            fnClose(pWindow);
        });
    };
    const auto modalBox = [] { return TopLevel<LumGUI::LumMessageBox>(); };
    const auto cancelBox = [](QWidget* p) {
        static_cast<LumGUI::LumMessageBox*>(p)->Click(LumGUI::LumMessageBox::BUTTON_CANCEL);
    };
    const auto activePopup = [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); };
    const auto closeMenu = [](QWidget* p) { p->close(); };

    // The first step opens the window; those after it run inside its modal run or menu loop.
    ScriptRunner script;
    // Locals are destroyed in reverse order, so the pop-up fixture goes before the console whose
    // pop-up it is attached to.
    std::unique_ptr<ConsoleFixture> pConsole;
    std::unique_ptr<TreeMenuTest::Console> pMenuConsole;
    std::unique_ptr<PopupFixture> pPopupFixture;
    ACSMainControl* pPage = nullptr;
    const bool bPopup = eWindow == WND_POPUP || eWindow == WND_POPUP_CONFIRM;
    const bool bCards = eWindow == WND_CARD_DIALOG || eWindow == WND_CARD_SAVE_AS;
    if (bCards || eWindow == WND_FACE_DIALOG || bPopup) {
        // The pop-up's person and camera come from its own small site, the rest from the demo.
        pConsole = bPopup ? std::make_unique<ConsoleFixture>(k_popupSite)
                          : std::make_unique<ConsoleFixture>();
        pPage = pConsole->BuildPage();
    } else {
        pMenuConsole = std::make_unique<TreeMenuTest::Console>();
        pPage = pMenuConsole->pPage;
    }
    pPage->resize(1200, 800);
    QPointer<QMenu> pMenu;

    switch (eWindow) {
    case WND_DEVICE_DETAILS:
        script.Do([pPage] { pPage->ShowDeviceDetail(1); });
        check(
            script, [] { return TopLevel<DeviceDetailedInfo>(); },
            [](QWidget* p) { static_cast<QDialog*>(p)->reject(); });
        break;
    case WND_NEW_GROUP:
    case WND_NEW_REGION:
        script.Do([pPage, eWindow] {
            if (eWindow == WND_NEW_GROUP)
                pPage->NewGroup(-1);
            else
                pPage->NewRegion(-1);
        });
        script.Wait([] { return Exposed(TopLevel<UICommonMdl::TarnAddGroup>()); });
        // A name is put in before the check because VisibleTexts passes over an empty line edit.
        script.Do([] { TopLevel<UICommonMdl::TarnAddGroup>()->SetName("North wing"); });
        check(
            script, [] { return TopLevel<UICommonMdl::TarnAddGroup>(); },
            [](QWidget* p) { static_cast<UICommonMdl::TarnAddGroup*>(p)->ClickCancel(); });
        break;
    case WND_BOX_DELETE_MAP:
        script.Do([pPage] {
            pPage->OnEmapMenuAction(1, TreeMenuRules::MENU_EMAP_DELETE, QModelIndex());
        });
        check(script, modalBox, cancelBox);
        break;
    case WND_BOX_GROUP_NOT_EMPTY:
        script.Do([pPage] { pPage->DeleteGroup(1); });
        check(script, modalBox, cancelBox);
        break;
    case WND_BOX_NEW_GROUP_FAILED:
        script.Do([pPage] { pPage->OnSignalCreactGroup(false); });
        check(script, modalBox, cancelBox);
        break;
    case WND_BOX_SELECT_DOOR:
        script.Do([pPage] { pPage->OnAlwaysOpen(); });
        check(script, modalBox, cancelBox);
        break;
    case WND_BOX_DOOR_MODE:
        // The call is the same as in the case above. The checked door is what leads to the mode
        // box instead of the one asking to select a door.
        pMenuConsole->Node(false, TREE_NODE_CHANNEL, 1601)->setCheckState(Qt::Checked);
        script.Do([pPage] { pPage->OnAlwaysOpen(); });
        check(script, modalBox, cancelBox);
        break;
    case WND_BOX_CLOSE_ALL_VIDEO:
        // A video is opened first so that there is one to ask about.
        pPage->OpenVideoInWnd("3$1$0$1", 0);
        script.Do([pPage] { pPage->CloseAllVideo(); });
        check(script, modalBox, cancelBox);
        break;
    case WND_CARD_DIALOG:
    case WND_CARD_SAVE_AS: {
        const auto send = [pPage](const char* szUser, const char* szName, const char* szCard,
                                  int iType) {
            // The signal is looked up by name at run time, so the argument types must match its
            // signature exactly; the compiler does not check them. The braced list stands in
            // parentheses because its commas would otherwise split the macro's arguments.
            QMetaObject::invokeMethod(
                pPage, "SignalDrawCardInfomation", Q_ARG(QString, QString::fromLatin1(szUser)),
                Q_ARG(QString, QString::fromUtf8(szName)),
                Q_ARG(QString, QString::fromLatin1(szCard)), Q_ARG(QString, QString()),
                Q_ARG(int, iType), Q_ARG(int, 1),
                Q_ARG(QList<QString>, (QList<QString>{"f1", QString(), QString()})),
                Q_ARG(QString, QStringLiteral("ID-1")));
        };
        // The first record opens the dialog; the others arrive while it runs.
        script.Do([=] { send("P0001", "Alice Morgan", "A1B2C3D4", 0); });
        // The steps run after this case's block has ended, so send is captured by value. A
        // reference to it would dangle.
        script.Do([=] {
            send("P0002", "Ben Carter", "A1B2C3D5", 1);
            send("P0003", "Chloé Dubois", "A1B2C3D6", 255);
        });
        DrawCardInfo* pDialog = pPage->GetDrawCardInfo();
        // Stays null until all three records are in the model, so the grab cannot come too early
        // and miss rows.
        const auto filled = [pDialog]() -> QWidget* {
            return pDialog && pDialog->Model()->rowCount() == 3 ? pDialog : nullptr;
        };
        const auto closeCards = [](QWidget* p) { static_cast<DrawCardInfo*>(p)->OnClose(); };
        if (eWindow == WND_CARD_DIALOG) {
            check(script, filled, closeCards);
            break;
        }
        // Export with a row checked asks for the file in the file dialog, left unanswered.
        script.Wait([filled] { return Exposed(filled()); });
        script.Do([pDialog] {
            pDialog->Model()->item(0, 0)->setCheckState(Qt::Checked);
            pDialog->OnExport();
        });
        check(
            script, [] { return TopLevel<QFileDialog>(); },
            [](QWidget* p) { static_cast<QDialog*>(p)->reject(); });
        // The card dialog is still open once the file dialog is rejected, so it needs a close of
        // its own.
        script.Do([pDialog] { pDialog->OnClose(); });
        break;
    }
    case WND_FACE_DIALOG: {
        // The second person's face is stored already: a marked row.
        Sim::SimUserDataManager* pUsers = pConsole->Site()->UserDataManager();
        // The stored face has to be in place before the rows are added.
        pUsers->InsertFaceDataToDB(pUsers->GetPersonCode(QStringLiteral("P0002")),
                                   QStringLiteral("stored face"));
        DrawUserFaceDataInfo* pDialog = pPage->GetDrawUserFaceDataInfo();
        script.Do([pDialog] {
            for (const char* szUser : {"P0001", "P0002", "P0003"}) {
                DrawFaceRecord_t stuRecord;
                stuRecord.strJobNum = QString::fromLatin1(szUser);
                stuRecord.strFaceData = QStringLiteral("face");
                // AddFaceRow takes no argument, so the record must be set before each call.
                pDialog->SetCurrentFaceRecord(stuRecord);
                pDialog->AddFaceRow();
            }
            pDialog->show();
            pDialog->SetWaiting(false);
        });
        check(
            script, [pDialog]() -> QWidget* { return pDialog; },
            [](QWidget* p) { static_cast<DrawUserFaceDataInfo*>(p)->OnClose(); });
        break;
    }
    case WND_POPUP:
    case WND_POPUP_CONFIRM: {
        pPopupFixture = std::make_unique<PopupFixture>(false);
        EventLinkVideo* pPopup = pPage->GetEventLinkVideo();
        pPopupFixture->Attach(pPopup, false);
        script.Do([&] { pPopupFixture->Take(PopupFixture::Request(1)); });
        if (eWindow == WND_POPUP) {
            check(
                script, [pPopup]() -> QWidget* { return pPopup; },
                [](QWidget* p) { static_cast<EventLinkVideo*>(p)->OnClose(); });
            break;
        }
        // The box the pop-up asks in before it opens the door, answered Cancel.
        script.Wait([pPopup] { return Exposed(pPopup); });
        // The button is found by its object name. Renaming it would make this a call on null.
        script.Do([pPopup] { pPopup->findChild<QPushButton*>("m_btnOpen")->click(); });
        check(script, modalBox, cancelBox);
        // Cancel closes only the box, so the pop-up is closed separately.
        script.Do([pPopup] { pPopup->OnClose(); });
        break;
    }
    case WND_TREE_MENU:
        script.Do([pPage] { pPage->ShowDeviceMenu(1, DEVICE_TYPE_ACS); });
        check(script, activePopup, closeMenu);
        break;
    case WND_WINDOW_MENU:
        pPage->OpenVideoInWnd("3$1$0$1", 0);
        script.Do([pPage] { pPage->ShowWndContextMenu(); });
        check(script, activePopup, closeMenu);
        break;
    case WND_WINDOW_SUBMENU: {
        // The checkable scale entries, opened from their header as the mouse would.
        pPage->OpenVideoInWnd("3$1$0$1", 0);
        script.Do([pPage] { pPage->ShowWndContextMenu(); });
        // The header menu is remembered here so that the later steps can tell it from its submenu.
        script.Wait([&] {
            pMenu = activePopup();
            return Exposed(pMenu);
        });
        script.Do([&] {
            pMenu->setActiveAction(
                LumGUI::LumMenu::FindAction(pMenu, QStringLiteral("Scale Type")));
        });
        // Until the submenu opens, the active popup is still the header menu. Returning null for
        // it keeps the script waiting.
        check(
            script, [&]() -> QWidget* { return activePopup() != pMenu ? activePopup() : nullptr; },
            [&](QWidget* p) {
                // The submenu closes first. That may already have taken the header menu with it,
                // hence the test before closing that one too.
                p->close();
                if (pMenu)
                    pMenu->close();
            });
        break;
    }
    }
    // Up to here the steps have only been lined up, so this must come after the last of them.
    script.Start();
    const bool bFinished = RunUnderWatchdog([&] { return script.Done(); });
    QVERIFY2(bFinished, "the window never showed");
    // A closed window is either deleted, so null here, or hidden. One still visible means that
    // closing it did not work.
    QVERIFY(pChecked.isNull() || !pChecked->isVisible());
    // Without this a window in which no text was found would pass, as it has no failures either.
    QVERIFY2(nTexts > 0, "no text measured");
    // All failing texts are reported together, one to a line, so one run shows everything wrong in
    // the window.
    QVERIFY2(listFailures.isEmpty(), qPrintable(listFailures.join(QLatin1Char('\n'))));
}

// The macro supplies main() with a QApplication. The moc output is included below because the
// class is declared in this source file and not in a header.
QTEST_MAIN(TestSkinContrast)
#include "tst_skincontrast.moc"
