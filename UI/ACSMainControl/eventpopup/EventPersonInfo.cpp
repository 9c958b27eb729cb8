#include "ACSMainControl/eventpopup/EventPersonInfo.h"

#include "ACSMainControl/EventListRules.h"
#include "KorvModel/ACSUserDataManager.h"
#include "UICommonMdl/QCommon.h"
#include "hostservices/HostManagerTable.h"
#include "ui_EventPersonInfo.h"

#include <QImage>
#include <QPixmap>

namespace {

int ValueWidth(const QLabel* pLabel)
{
    const int iWidth =
        pLabel->minimumWidth() == pLabel->maximumWidth() ? pLabel->minimumWidth() : pLabel->width();
    // Frame, padding and margins take the same room at any width.
    const int iChrome = pLabel->width() - pLabel->contentsRect().width();
    return iWidth - iChrome - 2 * pLabel->margin();
}

} // namespace

const char* const EventPersonInfo::DEFAULT_PICTURE = "./Skin/theme1/ACS/photo_popwindow.png";

EventPersonInfo::EventPersonInfo(QWidget* parent) : QWidget(parent), m_pUi(new Ui_EventPersonInfo)
{
    m_pUi->setupUi(this);
    // Device and database texts are never read as markup.
    for (QLabel* pLabel : findChildren<QLabel*>())
        pLabel->setTextFormat(Qt::PlainText);
    LoadFacePicture(QString::fromLatin1(DEFAULT_PICTURE));
}

EventPersonInfo::~EventPersonInfo()
{
    delete m_pUi;
}

void EventPersonInfo::SetEventInfo(const LinkEventInfo_t& stuInfo)
{
    KorvModel::ACSUserDataManager* pUsers = g_HostManagerTable.m_pACSUserDataManager;
    const QString strCard =
        pUsers ? pUsers->GetShowCardNumber(stuInfo.strCardNo) : stuInfo.strCardNo;
    const struct
    {
        QLabel* pLabel;
        const QString& strText;
    } values[] = {
        {m_pUi->lblDoorText, stuInfo.strDoorName},
        {m_pUi->lblTimeText, stuInfo.strEventTime},
        {m_pUi->lblJobNumText, stuInfo.strJobNum},
        {m_pUi->lblNameText, stuInfo.strName},
        {m_pUi->lblGenderText, stuInfo.strGender},
        {m_pUi->lblDepartmentText, stuInfo.strDepartment},
        {m_pUi->lblCardNumText, strCard},
        {m_pUi->lblTelText, stuInfo.strTel},
        {m_pUi->lblIDNumText, stuInfo.strIDNo},
    };
    for (const auto& value : values) {
        // Measured in the font the card's style sheet gives, at the fixed width of the form: the
        // card is filled before it is first laid out.
        value.pLabel->ensurePolished();
        EventListRules::SetElidedText(value.pLabel, value.strText, value.pLabel->fontMetrics(),
                                      ValueWidth(value.pLabel));
    }
    QString strPath = EventListRules::FacePicturePath(stuInfo.strPicture, QGetUserDataDirPath());
    if (strPath == QLatin1String(EventListRules::DEFAULT_FACE_PICTURE))
        strPath = QString::fromLatin1(DEFAULT_PICTURE);
    LoadFacePicture(strPath);
}

bool EventPersonInfo::LoadFacePicture(const QString& strPath)
{
    if (strPath.isEmpty())
        return false;
    QImage image(strPath);
    if (image.isNull() && strPath != QLatin1String(DEFAULT_PICTURE))
        image.load(QString::fromLatin1(DEFAULT_PICTURE));
    if (image.isNull()) {
        m_pUi->picFaceIcon->clear();
        return false;
    }
    m_pUi->picFaceIcon->setPixmap(QPixmap::fromImage(
        image.scaled(m_pUi->picFaceIcon->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)));
    return true;
}
