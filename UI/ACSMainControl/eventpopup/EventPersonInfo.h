#pragma once

#include "ACSMainControl/eventpopup/LinkEventInfo.h"

#include <QString>
#include <QWidget>

class Ui_EventPersonInfo;

// The person card of the event pop-up: door, time, the person's fields and face.
class EventPersonInfo : public QWidget
{
    Q_OBJECT

public:
    static const char* const DEFAULT_PICTURE;

    explicit EventPersonInfo(QWidget* parent = nullptr);
    ~EventPersonInfo() override;

    void SetEventInfo(const LinkEventInfo_t& stuInfo);
    // Shows the picture file stretched to the face label; one that does not load shows the
    // default picture, never the face shown before. False when neither loads.
    bool LoadFacePicture(const QString& strPath);

private:
    Ui_EventPersonInfo* m_pUi = nullptr;
};
