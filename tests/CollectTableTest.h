/*
 * Reads a column's display texts in model row order, and sends real mouse clicks to a table's
 * header.
 */
#pragma once

// Reading and clicking the collection dialogs' tables as an operator does.
#include "LumGUI/LumTableView.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QStringList>
#include <QtTest>

inline QStringList ColumnTexts(QStandardItemModel* pModel, int iColumn)
{
    QStringList list;
    for (int iRow = 0; iRow < pModel->rowCount(); ++iRow)
        list << pModel->index(iRow, iColumn).data().toString();
    return list;
}

inline void ClickHeader(LumGUI::LumTableView* pTable, int iSection)
{
    QHeaderView* pHeader = pTable->header();
    // Viewport coordinates, 5 pixels inside the section's left edge; a section scrolled out of
    // view would put the point outside.
    const QPoint pos(pHeader->sectionViewportPosition(iSection) + 5, pHeader->height() / 2);
    QTest::mouseClick(pHeader->viewport(), Qt::LeftButton, Qt::NoModifier, pos);
}
