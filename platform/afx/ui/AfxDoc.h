// The framework's document: the base of the program's document class. It is
// a command target, so commands reach it after the active view. An archive
// that reads or writes a document's file carries a pointer to it.
#pragma once

#include "platform/afx/ui/AfxWin.h"

class CDocument : public CCmdTarget
{
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument() = default;
    ~CDocument() override = default;
};
