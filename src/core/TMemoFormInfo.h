#pragma once

#include "TMemoInfo.h"

#include <QPointer>
#include <QString>

#include <memory>

class TfrmMemo;

// A registry entry. The window is referenced, not owned: whoever frees an entry destroys the
// window first.
class TMemoFormInfo
{
public:
    TMemoFormInfo() : mi(std::make_unique<TMemoInfo>()) {}
    TMemoFormInfo(const TMemoFormInfo &) = delete;
    TMemoFormInfo &operator=(const TMemoFormInfo &) = delete;

    QString FstrFileName;
    QPointer<TfrmMemo> frmMemo;
    std::unique_ptr<TMemoInfo> mi;
};
