// The project's view settings of cassette drawings: what a new cassette
// panel and a new decking panel show.
#pragma once

#include "platform/afx/AfxObject.h"
#include "platform/brelutils/CassetteSheetSettings.h"

class CArchive;

class CRCassetteViewSettings : public CObject
{
public:
    CRCassetteViewSettings() = default;
    // From format 528: the cassette panel's settings, then the decking
    // panel's, each whole; the format is the archive's document's.
    void Serialize(CArchive& ar) override;

    CCassetteViewSettings m_Cassette;
    CDeckingViewSettings m_Decking;
};
