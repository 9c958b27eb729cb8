#pragma once

#include <QStandardItem>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace KorvModel {

// Builds folder nodes (groups or regions) under pRoot from their parent ids. A folder whose
// parent is unknown, or whose parent chain runs in a circle, is placed at the top level, so
// that host data with a cycle still gives a finite tree. fnFill adds a folder's own content
// after its sub-folders.
template <typename Info, typename MakeFn, typename FillFn>
void BuildFolderTree(const std::vector<Info>& vecFolders, QStandardItem* pRoot, MakeFn fnMake,
                     FillFn fnFill)
{
    std::unordered_map<int64_t, size_t> mapIndex;
    for (size_t i = 0; i < vecFolders.size(); ++i)
        mapIndex.emplace(vecFolders[i].iID, i);
    std::unordered_map<int64_t, std::vector<size_t>> mapChildren;
    std::vector<size_t> vecTop;
    for (size_t i = 0; i < vecFolders.size(); ++i) {
        if (mapIndex.at(vecFolders[i].iID) != i)
            continue; // a repeated id: the first record stands
        // Top level when the parent is unknown or the folder lies on a circle of parents.
        bool bTop = !mapIndex.count(vecFolders[i].iParentID);
        std::unordered_set<int64_t> setSeen;
        for (int64_t iParent = vecFolders[i].iParentID; !bTop && mapIndex.count(iParent);) {
            if (iParent == vecFolders[i].iID)
                bTop = true;
            else if (!setSeen.insert(iParent).second)
                break; // a circle above, which this folder is not on
            else
                iParent = vecFolders[mapIndex.at(iParent)].iParentID;
        }
        if (bTop)
            vecTop.push_back(i);
        else
            mapChildren[vecFolders[i].iParentID].push_back(i);
    }
    // Iterative, so that deep host trees cannot exhaust the stack.
    struct Pending
    {
        size_t iIndex;
        QStandardItem* pParent;
    };
    std::vector<Pending> vecStack;
    for (auto it = vecTop.rbegin(); it != vecTop.rend(); ++it)
        vecStack.push_back({*it, pRoot});
    std::vector<std::pair<size_t, QStandardItem*>> vecMade;
    while (!vecStack.empty()) {
        const Pending stuPending = vecStack.back();
        vecStack.pop_back();
        const Info& stuInfo = vecFolders[stuPending.iIndex];
        QStandardItem* pItem = fnMake(stuInfo);
        stuPending.pParent->appendRow(pItem);
        vecMade.emplace_back(stuPending.iIndex, pItem);
        const auto itChildren = mapChildren.find(stuInfo.iID);
        if (itChildren == mapChildren.end())
            continue;
        for (auto it = itChildren->second.rbegin(); it != itChildren->second.rend(); ++it)
            vecStack.push_back({*it, pItem});
    }
    for (const auto& made : vecMade)
        fnFill(vecFolders[made.first], made.second);
}

} // namespace KorvModel
