// The program's document: one open project.
#pragma once

#include "platform/afx/AfxDoc.h"

class CKapDoc : public CDocument
{
    DECLARE_DYNCREATE(CKapDoc)
public:
    CKapDoc() = default;
    ~CKapDoc() override = default;

    // Format version of the project file being read or written; every
    // model class's Serialize compares it with its thresholds.
    short m_nFormatVersion = 0;
};
