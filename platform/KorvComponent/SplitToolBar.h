/*
 * Offers split choices as a row of small buttons and reports clicks as signals; it changes no grid
 * itself. The constructor creates the buttons once, and ShowSplit later only relabels, shows or
 * hides the remembered ones. Those buttons and m_listLikeSplits are matched by index, so the list
 * order decides which button stands for which split.
 */
#pragma once

#include <QHBoxLayout>
#include <QList>
#include <QPushButton>
#include <QWidget>

namespace KorvComponent {

// The video grid's split bar: one button per standard split, the three remembered splits and
// a button for the custom layouts.
class SplitToolBar : public QWidget
{
    Q_OBJECT

public:
    explicit SplitToolBar(QWidget* parent = nullptr) : QWidget(parent)
    {
        // Installs itself as the widget's layout, so it must exist before the first AddButton
        // call, which adds to layout().
        auto* pLayout = new QHBoxLayout(this);
        pLayout->setContentsMargins(0, 0, 0, 0);
        pLayout->setSpacing(2);
        for (int iCount : {1, 4, 9, 16}) {
            auto* pButton = AddButton(QString::number(iCount));
            connect(pButton, &QPushButton::clicked, this,
                    [this, iCount] { emit SignalSplit(iCount); });
        }
        for (int i = 0; i < 3; ++i) {
            m_listLikeButtons.append(AddButton(QString()));
            m_listLikeButtons.last()->hide();
            connect(m_listLikeButtons.last(), &QPushButton::clicked, this, [this, i] {
                // The count is looked up at click time because ShowSplit can replace the list
                // after this connection is made.
                if (i < m_listLikeSplits.size())
                    emit SignalSplit(m_listLikeSplits.at(i));
            });
        }
        connect(AddButton(QStringLiteral("...")), &QPushButton::clicked, this,
                &SplitToolBar::SignalCustom);
    }

    // The window counts of the remembered splits, in order; a count below 1 shows no button.
    void ShowSplit(const QList<int>& listSplits)
    {
        m_listLikeSplits = listSplits;
        for (int i = 0; i < m_listLikeButtons.size(); ++i) {
            // With {6, 0} the first button reads 6, while the second (count 0) and the third (past
            // the end) are hidden.
            const bool bShown = i < listSplits.size() && listSplits.at(i) > 0;
            m_listLikeButtons.at(i)->setText(bShown ? QString::number(listSplits.at(i))
                                                    : QString());
            m_listLikeButtons.at(i)->setVisible(bShown);
        }
    }
    // The list as last handed to ShowSplit, including counts below 1 and entries beyond the third
    // button.
    QList<int> ShownSplits() const { return m_listLikeSplits; }

signals:
    void SignalSplit(int iWndCount);
    void SignalCustom();

private:
    QPushButton* AddButton(const QString& strText)
    {
        auto* pButton = new QPushButton(strText, this);
        pButton->setFocusPolicy(Qt::NoFocus);
        pButton->setFixedSize(24, 24);
        layout()->addWidget(pButton);
        return pButton;
    }

    QList<QPushButton*> m_listLikeButtons;
    QList<int> m_listLikeSplits;
};

} // namespace KorvComponent
