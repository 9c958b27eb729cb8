/*
 * Defines the constructors and destructors of two QObject classes; the constructors pass their
 * parent on and do nothing else.
 */
#include "KorvModel/ACSTreeModelExpand.h"
#include "KorvModel/ACSUserDataManager.h"

namespace KorvModel {

ACSTreeModelExpand::ACSTreeModelExpand(QObject* parent) : QObject(parent) {}
ACSTreeModelExpand::~ACSTreeModelExpand() = default;
ACSUserDataManager::ACSUserDataManager(QObject* parent) : QObject(parent) {}
ACSUserDataManager::~ACSUserDataManager() = default;

} // namespace KorvModel
