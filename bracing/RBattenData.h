// The batten section and spacing values of one kind of roof covering, which
// the truss design program needs for battened roofs.
#pragma once

#include "platform/afx/AfxObject.h"

class CArchive;
class CKapDoc;

// Covering kinds; their row titles are the strings from 65461 on.
enum
{
    BATTEN_UNSPECIFIED = 0,
    BATTEN_CONCRETE_TILES = 1,
    BATTEN_METAL_SHEETS = 2,
    BATTEN_HARVEY_TILES = 3,
    BATTEN_KINDS = 4,
};
constexpr unsigned nBattenKindNameFirst = 65461;

class CRBattenData : public CObject
{
    DECLARE_SERIAL(CRBattenData)
public:
    CRBattenData() = default;

    // Nothing for project files before format 430.
    void Serialize(CArchive& ar) override;
    // The values a project takes for the kind from its dimensions, settings
    // and design code; the active document's unless one is given.
    void vSetDefaults(int nKind, CKapDoc* pDoc = nullptr);

    double dAWidth = 0.0;
    double dAHeight = 0.0;
    double dBWidth = 0.0;
    double dBHeight = 0.0;
    double dM1 = 0.0;
    // -1: not set.
    double dM2 = 0.0;
    double dM3 = 0.0;
};
