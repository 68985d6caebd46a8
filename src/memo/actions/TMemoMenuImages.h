#pragma once

#include <QIcon>

// The memo menu's pictures, drawn in code in one consistent style: imlMenu for the entries at
// the menu's top level, ImageList1 for the editing commands. The numbers are the image
// indices the menu entries are given; an index without a picture gives an empty icon.
class TMemoMenuImages
{
public:
    static QIcon imlMenu(int AnIndex);
    static QIcon ImageList1(int AnIndex);
    static QList<int> imlMenuIndices();
    static QList<int> ImageList1Indices();
};
