#include "sim/SimUserDataManager.h"

#include <QColor>
#include <QDir>
#include <QImage>

namespace Sim {

SimUserDataManager::SimUserDataManager(const SimSiteData_t& stuSite)
    : m_mapBindings(stuSite.mapDoorBindings)
{
    // The site binds channel ids; the database keeps them in the identifier form.
    std::map<int64_t, QString> mapChannelText;
    for (const SimDevice_t& stuDevice : stuSite.vecDevices) {
        for (const SimChannel_t& stuChannel : stuDevice.vecChannels) {
            mapChannelText[stuChannel.iChannelID] =
                QStringLiteral("%1$1$0$%2").arg(stuDevice.iID).arg(stuChannel.iNo);
        }
    }
    for (const auto& [iDoor, iCamera] : stuSite.mapDoorCameras) {
        const auto itDoor = mapChannelText.find(iDoor);
        const auto itCamera = mapChannelText.find(iCamera);
        if (itDoor != mapChannelText.end() && itCamera != mapChannelText.end())
            m_mapDoorCameras[itDoor->second] = itCamera->second;
    }
    for (const SimPerson_t& stuSim : stuSite.vecPersons) {
        _PERSON stuPerson;
        stuPerson.strPersonID = QString::fromStdString(stuSim.strPersonID);
        stuPerson.strName = QString::fromStdString(stuSim.strName);
        stuPerson.strTel = QString::fromStdString(stuSim.strPhone);
        stuPerson.strPicture = stuPerson.strPersonID + QStringLiteral(".png");
        for (const std::string& strCard : stuSim.vecCardNos)
            stuPerson.vecCards.push_back({QString::fromStdString(strCard), false});
        if (!stuPerson.vecCards.empty())
            stuPerson.strCardNo = stuPerson.vecCards.front().strCardNo;
        AddPerson(stuPerson);
    }
}

void SimUserDataManager::InitDoorBindInfo()
{
    m_calls.Add("InitDoorBindInfo");
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_iInitCount;
}

bool SimUserDataManager::GetDoorReaderByDoorID(int64_t iChannelID, KorvModel::_AcsReaderInfo& info)
{
    m_calls.Add("GetDoorReaderByDoorID", iChannelID);
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_mapBindings.find(iChannelID);
    if (it == m_mapBindings.end())
        return false;
    info.bEnterIsIn = it->second.bEnterIsIn;
    info.bEnable = it->second.bEnable;
    info.strEnterReader = QString::fromStdString(it->second.strEnterReader);
    info.strExitReader = QString::fromStdString(it->second.strExitReader);
    return true;
}

void SimUserDataManager::SetDoorBinding(int64_t iChannelID, const SimDoorBinding_t& stuBinding)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_mapBindings[iChannelID] = stuBinding;
}

QString SimUserDataManager::GetUidByDoorid(const QString& strDoorID)
{
    m_calls.Add("GetUidByDoorid", strDoorID.toStdString());
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_mapDoorCameras.find(strDoorID);
    return it == m_mapDoorCameras.end() ? QString() : it->second;
}

void SimUserDataManager::SetDoorCamera(const QString& strDoorID, const QString& strCameraID)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (strCameraID.isEmpty())
        m_mapDoorCameras.erase(strDoorID);
    else
        m_mapDoorCameras[strDoorID] = strCameraID;
}

void SimUserDataManager::RemoveDoorBinding(int64_t iChannelID)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_mapBindings.erase(iChannelID);
}

void SimUserDataManager::SetDoorEnable(int64_t iChannelID, bool bEnable)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_mapBindings[iChannelID].bEnable = bEnable;
}

int SimUserDataManager::InitCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_iInitCount;
}

QStringList SimUserDataManager::Calls() const
{
    return m_calls.Calls();
}

void SimUserDataManager::ClearCalls()
{
    m_calls.Clear();
}

void SimUserDataManager::SetCallLogEnabled(bool bEnabled)
{
    m_calls.SetEnabled(bEnabled);
}

bool SimUserDataManager::AddDoorReader(uint32_t uChannelID, const KorvModel::_AcsReaderInfo& info)
{
    m_calls.Add("AddDoorReader", uChannelID, static_cast<int>(info.bEnable));
    SimDoorBinding_t stuBinding;
    stuBinding.bEnterIsIn = info.bEnterIsIn;
    stuBinding.bEnable = info.bEnable;
    stuBinding.strEnterReader = info.strEnterReader.toStdString();
    stuBinding.strExitReader = info.strExitReader.toStdString();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_mapBindings[uChannelID] = stuBinding;
    return true;
}

bool SimUserDataManager::GetPersonByID(const QString& strCardNo, uint32_t& nPersonCode,
                                       QString& strName)
{
    m_calls.Add("GetPersonByID", strCardNo.toStdString());
    std::lock_guard<std::mutex> lock(m_mutex);
    nPersonCode = 0;
    strName.clear();
    const auto it = m_mapCardOwners.find(strCardNo);
    if (strCardNo.isEmpty() || it == m_mapCardOwners.end())
        return false;
    nPersonCode = it->second;
    strName = m_vecPersons[it->second - 1].strName;
    return true;
}

uint32_t SimUserDataManager::GetPersonCode(const QString& strUserID)
{
    m_calls.Add("GetPersonCode", strUserID.toStdString());
    std::lock_guard<std::mutex> lock(m_mutex);
    if (strUserID.isEmpty())
        return 0;
    for (size_t i = 0; i < m_vecPersons.size(); ++i) {
        if (m_vecPersons[i].strPersonID == strUserID)
            return static_cast<uint32_t>(i + 1);
    }
    return 0;
}

bool SimUserDataManager::GetPersonByID(uint32_t nPersonCode, _PERSON& stuPerson)
{
    m_calls.Add("GetPersonByCode", static_cast<qint64>(nPersonCode));
    std::lock_guard<std::mutex> lock(m_mutex);
    if (nPersonCode == 0 || nPersonCode > m_vecPersons.size())
        return false;
    stuPerson = m_vecPersons[nPersonCode - 1];
    return true;
}

QString SimUserDataManager::GetShowCardNumber(const QString& strCardNo)
{
    return strCardNo;
}

QString SimUserDataManager::GetActualCardNumber(const QString& strShowCardNo)
{
    return strShowCardNo;
}

bool SimUserDataManager::SetPersonCardType(uint32_t nPersonCode, int iCardType)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (nPersonCode == 0 || nPersonCode > m_vecPersons.size())
        return false;
    m_vecPersons[nPersonCode - 1].iCardType = iCardType;
    return true;
}

bool SimUserDataManager::SetCardDuress(const QString& strCardNo, bool bDuress)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_mapCardOwners.find(strCardNo);
    if (it == m_mapCardOwners.end())
        return false;
    for (PersonCardEntry& stuCard : m_vecPersons[it->second - 1].vecCards) {
        if (stuCard.strCardNo == strCardNo)
            stuCard.bDuress = bDuress;
    }
    return true;
}

bool SimUserDataManager::SetPersonPicture(uint32_t nPersonCode, const QString& strPicture)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (nPersonCode == 0 || nPersonCode > m_vecPersons.size())
        return false;
    m_vecPersons[nPersonCode - 1].strPicture = strPicture;
    return true;
}

bool SimUserDataManager::GetDepartmentByDepID(uint32_t nDepartmentID, _DepartmentnodeInfo& stuDep)
{
    m_calls.Add("GetDepartmentByDepID", static_cast<int64_t>(nDepartmentID));
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_mapDepartments.find(nDepartmentID);
    if (it == m_mapDepartments.end())
        return false;
    stuDep = it->second;
    return true;
}

QString SimUserDataManager::ChangeDepStuToString(const _DepartmentnodeInfo& stuDep)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    QString strText = stuDep.strName;
    uint32_t nParent = stuDep.nParentID;
    // A loop in the parents stops after as many steps as there are departments.
    for (size_t i = 0; nParent != 0 && i < m_mapDepartments.size(); ++i) {
        const auto it = m_mapDepartments.find(nParent);
        if (it == m_mapDepartments.end())
            break;
        strText = it->second.strName + QLatin1Char('/') + strText;
        nParent = it->second.nParentID;
    }
    return strText;
}

uint32_t SimUserDataManager::AddPerson(const _PERSON& stuPerson)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<QString> vecCards;
    if (!stuPerson.strCardNo.isEmpty())
        vecCards.push_back(stuPerson.strCardNo);
    for (const PersonCardEntry& stuCard : stuPerson.vecCards) {
        if (!stuCard.strCardNo.isEmpty() && stuCard.strCardNo != stuPerson.strCardNo)
            vecCards.push_back(stuCard.strCardNo);
    }
    for (const QString& strCardNo : vecCards) {
        if (m_mapCardOwners.count(strCardNo))
            return 0;
    }
    m_vecPersons.push_back(stuPerson);
    const uint32_t nCode = static_cast<uint32_t>(m_vecPersons.size());
    for (const QString& strCardNo : vecCards)
        m_mapCardOwners[strCardNo] = nCode;
    return nCode;
}

bool SimUserDataManager::WritePersonPictures(const QString& strFolder) const
{
    std::vector<_PERSON> vecPersons;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        vecPersons = m_vecPersons;
    }
    if (!QDir().mkpath(strFolder))
        return false;
    for (size_t i = 0; i < vecPersons.size(); ++i) {
        const QString strName = vecPersons[i].strPicture.split(QLatin1Char('|')).front();
        if (strName.isEmpty() || strName.contains(QLatin1Char('/')) ||
            strName == QLatin1String("..") || strName.contains(QLatin1Char('\\')))
            continue;
        // A plain face: a coloured disc per person on a light ground.
        QImage image(32, 32, QImage::Format_RGB32);
        image.fill(QColor(235, 235, 235));
        const QColor colour = QColor::fromHsv(static_cast<int>((i * 47) % 360), 160, 200);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const int dx = x - 16, dy = y - 13;
                if (dx * dx + dy * dy <= 64 || (y > 22 && dx * dx < 144))
                    image.setPixelColor(x, y, colour);
            }
        }
        if (!image.save(QDir(strFolder).filePath(strName), "PNG"))
            return false;
    }
    return true;
}

void SimUserDataManager::SetDepartment(const _DepartmentnodeInfo& stuDep)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_mapDepartments[stuDep.nDepartmentID] = stuDep;
}

} // namespace Sim
