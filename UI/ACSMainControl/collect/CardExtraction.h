#pragma once

#include "ACSMainControl/collect/DrawCardTypes.h"
#include "KorvModel/ACSPerson.h"

#include <QDate>
#include <QDateTime>
#include <QString>

// Card records into persons of the user database, without widgets.
namespace CardExtraction {

// Persons go to the database in batches of this many.
constexpr int k_iBatchSize = 1000;

// The person ID of a record without job number: the shown card number read as a hexadecimal
// 32-bit number, in decimal. A card number that is no such number (over 8 digits, other
// characters) would make every such record person "0": it stays its own ID.
QString PersonIdFromCard(const QString& strShownCardNo);

// From today 00:00:00 to the same day ten years on 23:59:59 local time. Made once per
// extraction: each local time asks the C library, which looks the zone file up again.
struct Validity_t
{
    QDateTime dtStart;
    QDateTime dtEnd;
};
Validity_t ValidityFrom(const QDate& dateToday);

// The person a checked record becomes: ID, name and picture from the job number (or the card
// number), the validity, the stored card number, the department, and up to three fingers named
// strFingerWord + slot.
_PERSON PersonFromCard(const DrawCardRecord_t& stuRecord, const QString& strStoredCardNo,
                       uint32_t nDepartmentID, const Validity_t& stuValidity,
                       const QString& strFingerWord);
_PERSON PersonFromCard(const DrawCardRecord_t& stuRecord, const QString& strStoredCardNo,
                       uint32_t nDepartmentID, const QDate& dateToday,
                       const QString& strFingerWord);

// What an update from card data takes into a person: card number, type, password, fingers.
void TakeCardData(_PERSON& stuInto, const _PERSON& stuFrom);

} // namespace CardExtraction
