// The project's cassette record stored from format 528: the lifting straps
// of its cassettes.
#pragma once

#include "floor/CassetteAncillaries.h"
#include "platform/afx/AfxObject.h"

class CArchive;

class CRCassetteViewSettings : public CObject
{
public:
    CRCassetteViewSettings() = default;
    // From format 528: the ancillaries record; the format is the archive's
    // document's.
    void Serialize(CArchive& ar) override;

    CCassetteAncillaries m_Ancillaries;
};
