#pragma once

#include <QStandardItem>
#include <cstdint>
#include <unordered_map>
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

    // One pass over the parent links: each folder is walked once, marked on the path while its
    // chain is followed and done afterwards. A chain that meets its own path closes a circle,
    // whose folders go to the top level; the folders leading into it hang on it as usual.
    enum Mark_e : unsigned char
    {
        UNSEEN,
        ON_PATH,
        DONE
    };
    std::vector<unsigned char> vecMark(vecFolders.size(), UNSEEN);
    std::vector<bool> vecTop(vecFolders.size(), false);
    std::vector<size_t> vecPathPos(vecFolders.size(), 0);
    std::vector<size_t> vecPath;
    for (size_t i = 0; i < vecFolders.size(); ++i) {
        if (vecMark[i] != UNSEEN || mapIndex.at(vecFolders[i].iID) != i)
            continue; // done already, or a repeated id: the first record stands
        vecPath.clear();
        for (size_t j = i;;) {
            vecMark[j] = ON_PATH;
            vecPathPos[j] = vecPath.size();
            vecPath.push_back(j);
            const auto itParent = mapIndex.find(vecFolders[j].iParentID);
            if (itParent == mapIndex.end()) {
                vecTop[j] = true;
                break;
            }
            const size_t k = itParent->second;
            if (vecMark[k] == DONE)
                break;
            if (vecMark[k] == ON_PATH) {
                for (size_t p = vecPathPos[k]; p < vecPath.size(); ++p)
                    vecTop[vecPath[p]] = true;
                break;
            }
            j = k;
        }
        for (size_t j : vecPath)
            vecMark[j] = DONE;
    }

    std::unordered_map<int64_t, std::vector<size_t>> mapChildren;
    std::vector<size_t> vecTopIndexes;
    for (size_t i = 0; i < vecFolders.size(); ++i) {
        if (mapIndex.at(vecFolders[i].iID) != i)
            continue;
        if (vecTop[i])
            vecTopIndexes.push_back(i);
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
    for (auto it = vecTopIndexes.rbegin(); it != vecTopIndexes.rend(); ++it)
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
