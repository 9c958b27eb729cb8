#include "ACSMainControl/ACSMainControl.h"

#include "KorvLogic/IDevice.h"
#include "KorvLogic/IDeviceManager.h"
#include "KorvModel/ACSUserDataManager.h"
#include "UICommonMdl/QCommon.h"
#include "ui_ACSMainControl.h"

#include <QFileInfo>
#include <QImage>
#include <QStandardItemModel>

// The details are read from column 0 whichever column was clicked. An index of another model is
// refused, because its row number would pick an unrelated line of m_pEventModel.
void ACSMainControl::OnTableItemClick(const QModelIndex& index)
{
    if (!index.isValid() || !m_pEventModel || index.model() != m_pEventModel)
        return;
    const QStandardItem* pItem = m_pEventModel->item(index.row(), 0);
    if (!pItem)
        return;
    PanelLine_t stuLine;
    stuLine.bPersonEvent = pItem->data(EVENT_ROLE_PERSON).toBool();
    stuLine.iUniqueID = pItem->data(EVENT_ROLE_DEVICE_ID).toLongLong();
    stuLine.strShownCard = pItem->data(EVENT_ROLE_CARD).toString();
    stuLine.nPersonCode = pItem->data(EVENT_ROLE_PERSON_CODE).toUInt();
    stuLine.strPicturePath = pItem->data(EVENT_ROLE_PICTURE).toString();
    ShowLineInPanel(stuLine);
}

void ACSMainControl::ShowLineInPanel(const PanelLine_t& stuLine)
{
    if (stuLine.bPersonEvent)
        ShowPersonInPanel(stuLine);
    else
        ShowDeviceInPanel(stuLine.iUniqueID);
}

void ACSMainControl::ShowPersonInPanel(const PanelLine_t& stuLine)
{
    KorvModel::ACSUserDataManager* pUsers = m_stuHost.m_pACSUserDataManager;
    uint32_t nCode = 0;
    QString strName;
    _PERSON stuPerson;
    bool bPerson = false;
    if (pUsers) {
        if (!stuLine.strShownCard.isEmpty())
            pUsers->GetPersonByID(pUsers->GetActualCardNumber(stuLine.strShownCard), nCode,
                                  strName);
        // A person the line found by user ID has no card match but keeps its code.
        if (nCode == 0)
            nCode = stuLine.nPersonCode;
        if (nCode != 0)
            bPerson = pUsers->GetPersonByID(nCode, stuPerson);
        if (bPerson && strName.isEmpty())
            strName = stuPerson.strName;
    }

    ClearPersonInfo();
    ui->picFaceIcon->show();
    ui->picDeviceEventIcon->show();
    ui->lblID->setText(tr("ID:"));
    ui->lblName->setText(tr("Name:"));
    ui->lblDepartment->setText(tr("Department:"));
    ui->lblTel->setText(tr("Card:"));
    // Names, ids and departments come from the host: one cleaning rule, as in the list.
    ui->lblNameText->setText(CleanDoorName(strName));
    ui->lblTelText->clear();

    QString strFace = QString::fromLatin1(EventListRules::DEFAULT_FACE_PICTURE);
    if (bPerson) {
        ui->lblIDText->setText(CleanDoorName(stuPerson.strPersonID));
        _DepartmentnodeInfo stuDep;
        if (pUsers->GetDepartmentByDepID(stuPerson.nDepartmentID, stuDep))
            ui->lblDepartmentText->setText(CleanDoorName(pUsers->ChangeDepStuToString(stuDep)));
        SetElidedLabelText(ui->lblDepartmentText);
        ui->lblTelText->setText(CleanDoorName(stuLine.strShownCard));
        strFace = EventListRules::FacePicturePath(stuPerson.strPicture, QGetUserDataDirPath());
    }
    QString strEvent = QString::fromLatin1(EventListRules::DEFAULT_EVENT_PICTURE);
    if (!stuLine.strPicturePath.isEmpty() && QFileInfo::exists(stuLine.strPicturePath))
        strEvent = stuLine.strPicturePath;
    ShowInfoPictures(strFace, strEvent);
}

void ACSMainControl::ShowDeviceInPanel(int64_t iUniqueID)
{
    ui->picFaceIcon->hide();
    ui->picDeviceEventIcon->hide();
    ui->lblID->setText(tr("IP:"));
    ui->lblName->setText(tr("Device Type:"));
    ui->lblDepartment->setText(tr("Model:"));
    ui->lblTel->setText(tr("State:"));

    // Whatever cannot be read is emptied: a value of the line shown before must not stay.
    QString strIP;
    QString strType;
    QString strModel;
    QString strState;
    KorvLogic::IDeviceManager* pDevices = m_stuHost.m_pDeviceManager;
    DeviceInfo_t stuDevice;
    if (pDevices && pDevices->GetDeviceInfo(iUniqueID, stuDevice) == 0) {
        strIP = QString::fromStdString(stuDevice.strIP);
        if (KorvLogic::IDevice* pDevice = pDevices->GetDevice(iUniqueID)) {
            const char* szModel = pDevice->GetModel();
            strModel = QString::fromUtf8(szModel ? szModel : "");
            strType = strModel.contains(QLatin1String("ASI"), Qt::CaseSensitive)
                          ? tr("Access Standalone")
                          : tr("Access Controller");
            strState = pDevice->GetOnlineStatus() ? tr("Online") : tr("Offline");
            pDevice->Release();
        }
    }
    const std::pair<QLabel*, QString> values[] = {{ui->lblIDText, strIP},
                                                  {ui->lblNameText, strType},
                                                  {ui->lblDepartmentText, strModel},
                                                  {ui->lblTelText, strState}};
    for (const auto& value : values)
        value.first->setText(CleanDoorName(value.second));
    SetElidedLabelText(ui->lblDepartmentText);
}

void ACSMainControl::ClearPersonInfo()
{
    for (QLabel* pLabel : {ui->lblIDText, ui->lblNameText, ui->lblDepartmentText})
        pLabel->clear();
    SetElidedLabelText(ui->lblDepartmentText);
}

void ACSMainControl::SetElidedLabelText(QLabel* pLabel)
{
    if (!pLabel)
        return;
    EventListRules::SetElidedText(pLabel, pLabel->text(), fontMetrics(), pLabel->width());
}

// An empty face path leaves both pictures as they are; an empty event path leaves just the event
// picture.
void ACSMainControl::ShowInfoPictures(const QString& strFacePath, const QString& strEventPath)
{
    if (strFacePath.isEmpty())
        return;
    ShowPicture(ui->picFaceIcon, strFacePath, EventListRules::DEFAULT_FACE_PICTURE);
    if (!strEventPath.isEmpty())
        ShowPicture(ui->picDeviceEventIcon, strEventPath, EventListRules::DEFAULT_EVENT_PICTURE);
}

// Tries the given file, then the default, and clears the label if neither loads, so the picture of
// an earlier line does not stay.
void ACSMainControl::ShowPicture(QLabel* pLabel, const QString& strPath, const char* szDefault)
{
    const QSize size(pLabel->width(), pLabel->height());
    QPixmap pixPicture = ScaledPicture(strPath, size);
    if (pixPicture.isNull())
        pixPicture = ScaledPicture(QString::fromLatin1(szDefault), size);
    if (pixPicture.isNull()) {
        pLabel->clear();
        return;
    }
    pLabel->setPixmap(pixPicture);
}

// Entries are keyed by path and target size. A hit does not move its entry to the front, so the
// ninth picture pushes out the one loaded earliest, even if that was shown a moment ago.
QPixmap ACSMainControl::ScaledPicture(const QString& strPath, const QSize& size)
{
    constexpr size_t kKeptPictures = 8;
    if (strPath.isEmpty())
        return QPixmap();
    const QFileInfo info(strPath);
    const QDateTime dtModified = info.lastModified();
    const qint64 iBytes = info.size();
    for (auto it = m_dequePictures.begin(); it != m_dequePictures.end(); ++it) {
        if (it->strPath != strPath || it->size != size)
            continue;
        // Modification time and byte count detect a replaced file, and exists() keeps a deleted
        // one from being served from memory.
        if (it->dtModified == dtModified && it->iBytes == iBytes && info.exists())
            return it->pixPicture;
        // Erasing invalidates the iterator, so the loop must end here. The file is then read again
        // below.
        m_dequePictures.erase(it);
        break;
    }
    const QImage image(strPath);
    if (image.isNull())
        return QPixmap();
    ScaledPicture_t stuPicture;
    stuPicture.strPath = strPath;
    stuPicture.size = size;
    stuPicture.dtModified = dtModified;
    stuPicture.iBytes = iBytes;
    // The aspect ratio is given up to fill the label: a 100x200 picture for a 50x50 label becomes
    // 50x50.
    stuPicture.pixPicture = QPixmap::fromImage(
        image.scaled(size.width(), size.height(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
    m_dequePictures.push_front(stuPicture);
    if (m_dequePictures.size() > kKeptPictures)
        m_dequePictures.pop_back();
    return stuPicture.pixPicture;
}
