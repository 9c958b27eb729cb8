#pragma once

#include <QPixmap>
#include <QPushButton>
#include <QString>

// A push button drawn from pictures: normal, hover, pressed, disabled and a fifth (checked).
class PixmapButtonEx : public QPushButton
{
    Q_OBJECT

public:
    explicit PixmapButtonEx(QWidget* parent = nullptr);

    void load(const QPixmap& pixNormal, const QPixmap& pixHover, const QPixmap& pixPressed,
              const QPixmap& pixDisabled, const QPixmap& pixChecked);
    // A path that does not load leaves that picture empty.
    void load(const QString& strNormal, const QString& strHover, const QString& strPressed,
              const QString& strDisabled, const QString& strChecked);

    // The picture of that state (0 normal ... 4 checked); null when none was loaded.
    QPixmap Picture(int iState) const;

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void enterEvent(QEvent* pEvent) override;
    void leaveEvent(QEvent* pEvent) override;

private:
    QPixmap m_pix[5];
    bool m_bHover = false;
};
