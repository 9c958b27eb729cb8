#include "ACSMainControl/collect/DrawCardTypes.h"

#include <QCoreApplication>

QString CardTypeText(int iCardType)
{
    const char* szText = nullptr;
    switch (iCardType) {
    case CARD_TYPE_UNKNOWN:
        szText = QT_TRANSLATE_NOOP("ACSMainControl", "Unknown");
        break;
    case CARD_TYPE_NORMAL:
        szText = QT_TRANSLATE_NOOP("ACSMainControl", "Normal Card");
        break;
    case CARD_TYPE_VIP:
        szText = QT_TRANSLATE_NOOP("ACSMainControl", "VIP Card");
        break;
    case CARD_TYPE_VISITOR:
        szText = QT_TRANSLATE_NOOP("ACSMainControl", "Visitor Card");
        break;
    case CARD_TYPE_PATROL:
        szText = QT_TRANSLATE_NOOP("ACSMainControl", "Patrol Card");
        break;
    case CARD_TYPE_BLACKLIST:
        szText = QT_TRANSLATE_NOOP("ACSMainControl", "Blacklist Card");
        break;
    case CARD_TYPE_DURESS:
        szText = QT_TRANSLATE_NOOP("ACSMainControl", "Intimidate Card");
        break;
    case CARD_TYPE_MOTHER:
        szText = QT_TRANSLATE_NOOP("ACSMainControl", "Mother");
        break;
    default:
        return QString();
    }
    return QCoreApplication::translate("ACSMainControl", szText);
}
