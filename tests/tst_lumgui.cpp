// The host GUI stand-ins that dialogs, menus and boxes of the page rely on: modal runs that a
// test drives from inside, and objects that die during their own run.
#include "LumGUI/LumDialog.h"
#include "LumGUI/LumMenu.h"
#include "LumGUI/LumMessageBox.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

using namespace LumGUI;

class TestLumGui : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test function and each data row. The hooks are static and most lambdas
    // capture locals of their test by reference, so a hook left set would reach into a finished
    // stack frame.
    void cleanup()
    {
        LumMessageBox::SetBoxHook({});
        LumMessageBox::SetAnswerHook({});
        LumMenu::SetExecHook({});
    }

    void boxAnswers_data()
    {
        QTest::addColumn<int>("iHookAnswer");
        QTest::addColumn<int>("iExec");
        QTest::addColumn<int>("iClickBtn");
        QTest::addColumn<int>("iShowInformation");
        QTest::newRow("ok") << 0x400 << 0x400 << 0x400 << 0x400;
        QTest::newRow("cancel") << 0x2000 << 0x2000 << 0x2000 << 0x2000;
        // exec() passes the hook's -1 through unchanged, while GetClickBtn() and ShowInformation()
        // turn it into the cancel value 0x2000.
        QTest::newRow("closed") << -1 << -1 << 0x2000 << 0x2000;
    }
    void boxAnswers()
    {
        QFETCH(int, iHookAnswer);
        QFETCH(int, iExec);
        QFETCH(int, iClickBtn);
        QFETCH(int, iShowInformation);
        int iAsked = 0;
        LumMessageBox::SetBoxHook([&](LumMessageBox* pBox) {
            ++iAsked;
            // Any text but "t" gets 0x400, so the cancel and closed rows fail if the box does not
            // carry its text by the time the hook runs.
            return pBox->GetText() == QLatin1String("t") ? iHookAnswer : 0x400;
        });
        LumMessageBox box(1, QStringLiteral("Prompt"), QStringLiteral("t"), 0x2400);
        QCOMPARE(box.exec(), iExec);
        QCOMPARE(box.GetClickBtn(), iClickBtn);
        QCOMPARE(LumMessageBox::ShowInformation(nullptr, QStringLiteral("Prompt"),
                                                QStringLiteral("t"), 0x2400),
                 iShowInformation);
        // One question from exec() and one from ShowInformation(): both ways of running a box go
        // through the same hook.
        QCOMPARE(iAsked, 2);
    }

    // A box left open runs modally until the test presses a button from inside the loop.
    void boxLeftOpenIsClickedFromInside()
    {
        LumMessageBox::SetBoxHook([](LumMessageBox*) { return LumMessageBox::LEAVE_OPEN; });
        // Has to be armed before ShowInformation(), which blocks. The timer then fires in the
        // nested event loop, where exactly this one box is open.
        QTimer::singleShot(10, [] {
            QCOMPARE(LumMessageBox::OpenBoxes().size(), 1);
            LumMessageBox::OpenBoxes().last()->Click(LumMessageBox::BUTTON_OK);
        });
        QTimer watchdog;
        watchdog.setSingleShot(true);
        // Fires if the box still runs after five seconds. The timer is a local, so it is gone once
        // the test returns.
        connect(&watchdog, &QTimer::timeout, [] { QFAIL("box never closed"); });
        watchdog.start(5000);
        QCOMPARE(LumMessageBox::ShowInformation(nullptr, QStringLiteral("Prompt"),
                                                QStringLiteral("sure?"), 0x2400),
                 0x400);
        QVERIFY(LumMessageBox::OpenBoxes().isEmpty());
    }

    // The parent dies during the run and takes its box with it.
    void boxDiesWithParentDuringRun()
    {
        LumMessageBox::SetBoxHook([](LumMessageBox*) { return LumMessageBox::LEAVE_OPEN; });
        QPointer<QWidget> pParent = new QWidget;
        // The lambda reads pParent by reference, which holds because ShowInformation() keeps this
        // frame alive while the timer fires.
        QTimer::singleShot(10, [&] { delete pParent.data(); });
        // A run cut short by the box's destruction answers like a cancelled one, 0x2000, and must
        // not touch the dead box to get there.
        QCOMPARE(LumMessageBox::ShowInformation(pParent, QStringLiteral("Prompt"),
                                                QStringLiteral("x"), 0x2400),
                 0x2000);
        QVERIFY(!pParent);
        QVERIFY(LumMessageBox::OpenBoxes().isEmpty());
    }

    void boxTextIsPlain()
    {
        LumMessageBox box(1, QStringLiteral("Prompt"), QStringLiteral("<b>x</b>"), 0x4000);
        const auto* pLabel = box.findChild<QLabel*>(QStringLiteral("LumMessageBoxText"));
        QVERIFY(pLabel);
        // With Qt::PlainText the label draws the tags as characters; automatic detection would
        // show a bold x.
        QCOMPARE(pLabel->textFormat(), Qt::PlainText);
    }

    void menuHookReadsAndPicks()
    {
        QWidget parent;
        auto* pMenu = new LumMenu(&parent);
        pMenu->addAction(QStringLiteral("A"))->setData(1);
        QAction* pDisabled = pMenu->addAction(QStringLiteral("B"));
        pDisabled->setData(2);
        pDisabled->setEnabled(false);
        auto* pSub = new LumMenu(pMenu);
        pSub->addAction(QStringLiteral("C"))->setData(7);
        pMenu->addAction(QStringLiteral("Sub"))->setMenu(pSub);
        QList<LumMenu::Entry_t> listSeen;
        // The entries are copied while the menu runs. FindAction() has to descend into the
        // submenu, because 7 is the data of "C" and no top-level action has it.
        LumMenu::SetExecHook([&](LumMenu* pRun, const QPoint&) {
            listSeen = LumMenu::Entries(pRun);
            return LumMenu::FindAction(pRun, 7);
        });
        QAction* pPicked = pMenu->exec(QPoint(1, 1));
        QVERIFY(pPicked);
        QCOMPARE(pPicked->data().toInt(), 7);
        QCOMPARE(listSeen.size(), 3);
        // Disabled entries stay in the list: index 1 is "B", index 2 is "Sub" with its single
        // child.
        QCOMPARE(listSeen[1].bEnabled, false);
        QCOMPARE(listSeen[2].listSub.size(), 1);
        QCOMPARE(listSeen[2].listSub[0].strText, QStringLiteral("C"));
        QVERIFY(LumMenu::RunningMenus().isEmpty());
    }

    // The page dies while its menu runs: nothing is picked.
    void menuDiesDuringRun()
    {
        auto* pParent = new QWidget;
        QPointer<LumMenu> pMenu = new LumMenu(pParent);
        QAction* pAction = pMenu->addAction(QStringLiteral("A"));
        // Deleting the parent also destroys the menu and its action, so the hook returns a pointer
        // to a dead object. exec() has to notice that the menu died and answer null instead of
        // passing the pointer on.
        LumMenu::SetExecHook([&](LumMenu*, const QPoint&) {
            delete pParent;
            return pAction;
        });
        QCOMPARE(pMenu->exec(QPoint()), nullptr);
        QVERIFY(!pMenu);
        QVERIFY(LumMenu::RunningMenus().isEmpty());
    }

    void customDialogButtons()
    {
        // 0x402400 is 0x400000 + 0x2000 + 0x400, one bit for each of the three buttons. The 0x400
        // mask below creates no "other" button.
        LumCustomDialog dialog(0x402400);
        QVERIFY(dialog.GetButton(LumCustomDialog::BUTTON_OK));
        QVERIFY(dialog.GetButton(LumCustomDialog::BUTTON_OTHER));
        QVERIFY(dialog.GetButton(LumCustomDialog::BUTTON_CANCEL));
        LumCustomDialog okOnly(0x400);
        QVERIFY(!okOnly.GetButton(LumCustomDialog::BUTTON_OTHER));

        dialog.SetButtonText(LumCustomDialog::BUTTON_OK, QStringLiteral("Export"));
        QCOMPARE(dialog.GetButton(LumCustomDialog::BUTTON_OK)->text(), QStringLiteral("Export"));
        QSignalSpy spyOk(&dialog, &LumCustomDialog::SignalOkButtonClicked);
        QSignalSpy spyOther(&dialog, &LumCustomDialog::SignalOtherButtonClicked);
        QSignalSpy spyCancel(&dialog, &LumCustomDialog::SignalCancelButtonClicked);
        dialog.GetButton(LumCustomDialog::BUTTON_OTHER)->click();
        dialog.GetButton(LumCustomDialog::BUTTON_CANCEL)->click();
        // click() emits synchronously, so the counts are final here. The untouched OK button
        // proves that the signals are not mixed up.
        QCOMPARE(spyOk.count(), 0);
        QCOMPARE(spyOther.count(), 1);
        QCOMPARE(spyCancel.count(), 1);
        dialog.SetTitle(QStringLiteral("T"));
        QCOMPARE(dialog.GetTitle(), QStringLiteral("T"));
    }

    // The title bar's close button reaches the override, which may delete the dialog.
    void closeButtonReachesOverride()
    {
        class Dialog : public LumDialog
        {
        public:
            // Points at a counter in the test's frame, so the count can still be read after the
            // dialog has deleted itself.
            int* pCalls = nullptr;
            void OnCloseBtmClicked() override
            {
                ++*pCalls;
                // A plain delete could destroy the dialog while its button's click is still on the
                // call stack; deleteLater() waits for the event loop.
                deleteLater();
            }
        };
        int iCalls = 0;
        QPointer<Dialog> pDialog = new Dialog;
        pDialog->pCalls = &iCalls;
        pDialog->show();
        pDialog->GetCloseButton()->click();
        // Polling runs the event loop, so the call may arrive directly or queued. The second poll
        // gives the deferred deletion its chance to run.
        QTRY_COMPARE(iCalls, 1);
        QTRY_VERIFY(!pDialog);
    }
};

QTEST_MAIN(TestLumGui)
#include "tst_lumgui.moc"
