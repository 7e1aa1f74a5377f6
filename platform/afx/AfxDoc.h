// The framework's document: the base of the program's document class. An
// archive that reads or writes a document's file carries a pointer to it.
#pragma once

#include "platform/afx/AfxObject.h"

class CDocument : public CObject
{
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument() = default;
    ~CDocument() override = default;
};
