#pragma once

#include "hostservices/HostManagerTable.h"

#include <string>

bool AddResourceManager(ManagerList& list, LumPluginAPI::IAbstractResourceManager* pManager);
LumPluginAPI::IAbstractResourceManager* FindResourceManager(const ManagerList& list,
                                                            const std::string& strName);

// The host's plug-in manager under "TarnPluginManager", or null.
LumPluginAPI::ITarnManager* FindTarnManager(const ManagerList* pList);

// One accessor per getter: repeats the look-up and the cast on every call.
template <typename T>
T* QueryTarnManager(const ManagerList* pList, T* (LumPluginAPI::ITarnManager::*pGetter)())
{
    LumPluginAPI::ITarnManager* pTarn = FindTarnManager(pList);
    return pTarn ? (pTarn->*pGetter)() : nullptr;
}

bool FillHostManagerTable(const ManagerList* pList, HostManagerTable& table);
