// The face-data message 11074: its decoder, and the simulated sub-module 101 that sends it.
#include "ACSMainControl/FaceDataMessage.h"
#include "MirrSdk/FaceDataMsg.h"
#include "sim/SimSdk.h"

#include <QtTest>
#include <mutex>
#include <thread>

Q_DECLARE_METATYPE(FaceDataMessage::Answer_t)

namespace {

struct Received_t
{
    std::thread::id idThread;
    uint32_t uSize = 0;
    FaceDataMessage::Decode_e eDecoded = FaceDataMessage::NOT_FACE_DATA;
    FaceDataMessage::Answer_t stuAnswer;
};

// Decodes every message on the SDK's thread while the message is still valid.
class Listener
{
public:
    static int Callback(ISdkModule*, const MirrSdkMsg_t* pMsg, void* pUser)
    {
        auto* pSelf = static_cast<Listener*>(pUser);
        Received_t stuReceived;
        stuReceived.idThread = std::this_thread::get_id();
        stuReceived.uSize = pMsg->uSize;
        stuReceived.eDecoded = FaceDataMessage::Decode(pMsg, stuReceived.stuAnswer);
        std::lock_guard<std::mutex> lock(pSelf->m_mutex);
        pSelf->m_vecReceived.push_back(stuReceived);
        return 0;
    }
    std::vector<Received_t> Received()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_vecReceived;
    }

private:
    std::mutex m_mutex;
    std::vector<Received_t> m_vecReceived;
};

} // namespace

class TestFaceData : public QObject
{
    Q_OBJECT

private slots:
    void decode_data();
    void decode();
    void otherMessages();
    void moduleAnswers_data();
    void moduleAnswers();
    void requestLedger_data();
    void requestLedger();
};

void TestFaceData::decode_data()
{
    QTest::addColumn<uint32_t>("uSize");
    QTest::addColumn<int>("iResult");
    QTest::addColumn<int>("nDataLen");
    QTest::addColumn<bool>("bNullData");
    QTest::addColumn<bool>("bDevice");
    QTest::addColumn<QString>("strUser");
    QTest::addColumn<bool>("bOk");
    QTest::addColumn<QString>("strData");
    const uint32_t uWhole = sizeof(FaceDataMsg_t);
    QTest::newRow("data") << uWhole << 0 << 4 << false << true << "P\u00e9" << true << "face";
    QTest::newRow("no data") << uWhole << 0 << 0 << true << true << "P\u00e9" << true << "";
    QTest::newRow("failure") << uWhole << 3 << 4 << false << true << "P\u00e9" << false << "";
    QTest::newRow("null data") << uWhole << 0 << 4 << true << true << "P\u00e9" << false << "";
    QTest::newRow("negative length")
        << uWhole << 0 << -1 << false << true << "P\u00e9" << false << "";
    QTest::newRow("oversized length") << uWhole << 0 << FaceDataMessage::k_iMaxDataLen + 1 << false
                                      << true << "P\u00e9" << false << "";
    QTest::newRow("short of the data")
        << uWhole - 1 << 0 << 4 << false << true << "P\u00e9" << false << "";
    QTest::newRow("short of the user") << 63u << 0 << 4 << false << true << "" << false << "";
    QTest::newRow("short of the device") << 31u << 0 << 4 << false << false << "" << false << "";
    QTest::newRow("head only") << 16u << 0 << 4 << false << false << "" << false << "";
}

void TestFaceData::decode()
{
    QFETCH(uint32_t, uSize);
    QFETCH(int, iResult);
    QFETCH(int, nDataLen);
    QFETCH(bool, bNullData);
    QFETCH(bool, bDevice);
    QFETCH(QString, strUser);
    QFETCH(bool, bOk);
    QFETCH(QString, strData);
    // Latin-1 bytes beyond ASCII and a NUL stay what they are.
    static const char s_szData[] = "face\xe9\0x";
    FaceDataMsg_t stuMsg;
    stuMsg.stuHead.uSize = uSize;
    stuMsg.stuHead.iMsgType = 11074;
    stuMsg.iResult = iResult;
    stuMsg.iUniqueID = 1001;
    stuMsg.strUserID = "P\xc3\xa9";
    stuMsg.nDataLen = nDataLen;
    stuMsg.pData = bNullData ? nullptr : s_szData;
    FaceDataMessage::Answer_t stuAnswer;
    QCOMPARE(FaceDataMessage::Decode(&stuMsg.stuHead, stuAnswer), FaceDataMessage::ANSWER);
    QCOMPARE(stuAnswer.bDevice, bDevice);
    QCOMPARE(stuAnswer.iUniqueID, bDevice ? int64_t(1001) : int64_t(0));
    QCOMPARE(stuAnswer.strUserID, strUser);
    QCOMPARE(stuAnswer.bOk, bOk);
    QCOMPARE(stuAnswer.strFaceData, strData);

    stuMsg.nDataLen = 7;
    stuMsg.pData = s_szData;
    stuMsg.stuHead.uSize = sizeof(FaceDataMsg_t);
    stuMsg.iResult = 0;
    QCOMPARE(FaceDataMessage::Decode(&stuMsg.stuHead, stuAnswer), FaceDataMessage::ANSWER);
    QCOMPARE(stuAnswer.strFaceData, QString::fromLatin1(s_szData, 7));
}

void TestFaceData::otherMessages()
{
    FaceDataMessage::Answer_t stuAnswer;
    QCOMPARE(FaceDataMessage::Decode(nullptr, stuAnswer), FaceDataMessage::NOT_FACE_DATA);
    MirrSdkMsg_t stuHead;
    stuHead.iMsgType = 452;
    QCOMPARE(FaceDataMessage::Decode(&stuHead, stuAnswer), FaceDataMessage::NOT_FACE_DATA);
    stuHead.iMsgType = 11074;
    stuHead.uSize = 11;
    QCOMPARE(FaceDataMessage::Decode(&stuHead, stuAnswer), FaceDataMessage::NOT_FACE_DATA);
}

void TestFaceData::moduleAnswers_data()
{
    QTest::addColumn<int>("iShape");
    QTest::addColumn<int>("iResult");
    QTest::addColumn<uint32_t>("uSize");
    QTest::addColumn<bool>("bOk");
    QTest::newRow("data") << int(Sim::SimFaceAnswer_t::WHOLE) << 0
                          << uint32_t(sizeof(FaceDataMsg_t)) << true;
    QTest::newRow("failure") << int(Sim::SimFaceAnswer_t::WHOLE) << 5
                             << uint32_t(sizeof(FaceDataMsg_t)) << false;
    QTest::newRow("short") << int(Sim::SimFaceAnswer_t::SHORT) << 0 << 40u << false;
    QTest::newRow("null data") << int(Sim::SimFaceAnswer_t::NULL_DATA) << 0
                               << uint32_t(sizeof(FaceDataMsg_t)) << false;
    QTest::newRow("negative length") << int(Sim::SimFaceAnswer_t::NEGATIVE_LENGTH) << 0
                                     << uint32_t(sizeof(FaceDataMsg_t)) << false;
}

void TestFaceData::moduleAnswers()
{
    QFETCH(int, iShape);
    QFETCH(int, iResult);
    QFETCH(uint32_t, uSize);
    QFETCH(bool, bOk);
    Sim::SimSdkEntity sdk;
    Sim::SimSdkModule* pModule = sdk.Module(101);
    Listener listener;
    QCOMPARE(pModule->RegisterMessageCallback(&Listener::Callback, &listener), 0);
    Sim::SimFaceAnswer_t stuAnswer;
    stuAnswer.iResult = iResult;
    stuAnswer.data = "face-data";
    stuAnswer.eShape = static_cast<Sim::SimFaceAnswer_t::Shape_e>(iShape);
    stuAnswer.uShortSize = 40;
    pModule->SetFaceAnswer(1001, "P1", stuAnswer);
    int64_t iOffline = 0;
    stuAnswer = Sim::SimFaceAnswer_t();
    stuAnswer.bDeviceGoesOffline = true;
    pModule->SetDeviceOfflineHook([&](int64_t iUniqueID) { iOffline = iUniqueID; });
    pModule->SetFaceAnswer(1001, "P3", stuAnswer);

    QCOMPARE(pModule->RequestFaceData(1001, "P1"), 0);
    QCOMPARE(pModule->RequestFaceData(1001, "P2"), 0);
    QCOMPARE(pModule->RequestFaceData(1001, "P3"), 0);
    QCOMPARE(sdk.Module(7)->RequestFaceData(1001, "P1"), -1);
    QTRY_COMPARE(listener.Received().size(), size_t(3));
    const std::vector<Received_t> vecReceived = listener.Received();
    const std::vector<std::pair<int64_t, std::string>> vecAsked{
        {1001, "P1"}, {1001, "P2"}, {1001, "P3"}};
    QVERIFY(pModule->FaceRequests() == vecAsked);
    for (const Received_t& stuReceived : vecReceived) {
        QVERIFY(stuReceived.idThread != std::this_thread::get_id());
        QCOMPARE(stuReceived.eDecoded, FaceDataMessage::ANSWER);
    }
    QCOMPARE(vecReceived[0].uSize, uSize);
    QCOMPARE(vecReceived[0].stuAnswer.bOk, bOk);
    QCOMPARE(vecReceived[0].stuAnswer.strFaceData, bOk ? QString("face-data") : QString());
    QCOMPARE(vecReceived[0].stuAnswer.strUserID, uSize >= 64 ? QString("P1") : QString());
    // No answer set: a failure; the offline answer took its device off before it came.
    QCOMPARE(vecReceived[1].stuAnswer.strUserID, QString("P2"));
    QVERIFY(!vecReceived[1].stuAnswer.bOk);
    QCOMPARE(iOffline, int64_t(1001));
    QVERIFY(vecReceived[2].stuAnswer.bOk);
    QCOMPARE(pModule->UnregisterMessageCallback(&Listener::Callback, &listener), 0);
}

// Requests sent ("s<collection>:<device>:<user>") and answers ("a:<device>:<user>"), each answer
// giving the collection of the request it takes off the ledger, -1 for none.
void TestFaceData::requestLedger_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<int>>("collections");
    QTest::newRow("answers in turn")
        << QStringList{"s1:5:P1", "a:5:P1", "s1:5:P2", "a:5:P2"} << QList<int>{1, 1};
    QTest::newRow("late answer of a stopped collection")
        << QStringList{"s1:5:P1", "s2:5:P2", "a:5:P1", "a:5:P2"} << QList<int>{1, 2};
    QTest::newRow("same user asked by two collections, oldest first")
        << QStringList{"s1:5:P1", "s2:5:P1", "a:5:P1", "a:5:P1"} << QList<int>{1, 2};
    QTest::newRow("answer naming another user takes the device's oldest")
        << QStringList{"s1:5:P1", "s2:5:P2", "a:5:P9", "a:5:P2"} << QList<int>{1, 2};
    QTest::newRow("another device's request is not taken")
        << QStringList{"s1:5:P1", "s2:6:P1", "a:6:P1", "a:5:P1"} << QList<int>{2, 1};
    QTest::newRow("unasked answer")
        << QStringList{"a:5:P1", "s1:5:P1", "a:5:P1", "a:5:P1"} << QList<int>{-1, 1, -1};
}

void TestFaceData::requestLedger()
{
    QFETCH(QStringList, steps);
    FaceDataMessage::RequestLedger ledger;
    QList<int> listGot;
    for (const QString& strStep : steps) {
        const QStringList listParts = strStep.split(QLatin1Char(':'));
        if (strStep.startsWith(QLatin1Char('s')))
            ledger.Sent(listParts.at(0).mid(1).toInt(), listParts.at(1).toLongLong(),
                        listParts.at(2));
        else
            listGot << ledger.Answered(listParts.at(1).toLongLong(), listParts.at(2));
    }
    QTEST(listGot, "collections");
    QCOMPARE(ledger.Size(), size_t(0));

    // A device that never answers does not make it grow without end.
    const size_t nMax = FaceDataMessage::RequestLedger::k_nMaxRequests;
    for (size_t i = 0; i < 2 * nMax; ++i)
        ledger.Sent(int(i), 5, QStringLiteral("P%1").arg(i));
    QCOMPARE(ledger.Size(), nMax);
    QCOMPARE(ledger.Answered(5, QStringLiteral("none")), int(nMax));
}

QTEST_GUILESS_MAIN(TestFaceData)
#include "tst_facedata.moc"
