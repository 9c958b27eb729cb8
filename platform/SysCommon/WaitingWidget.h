#pragma once

#include <QTimer>
#include <QWidget>

// A busy indicator laid over its parent while a long host call runs.
class WaitingWidget : public QWidget
{
    Q_OBJECT

public:
    explicit WaitingWidget(QWidget* parent = nullptr);

    void Start();
    void Stop();
    bool IsRunning() const { return m_timer.isActive(); }

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    QTimer m_timer;
    int m_iStep = 0;
};
