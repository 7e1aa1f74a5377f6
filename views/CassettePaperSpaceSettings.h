// The settings record of a cassette drawing sheet, and of the project's
// default for new cassettes.
#pragma once

#include "platform/brelutils/CassetteSheetSettings.h"

class CArchive;
class CCassettePaperSpace;
class CRModelViewPort;

class CCassettePaperSpaceSettings : public CCassettePaperSpaceSettingsData
{
public:
    CCassettePaperSpaceSettings();
    // The owner is not copied: a copy belongs to no sheet.
    CCassettePaperSpaceSettings(const CCassettePaperSpaceSettings& other);
    CCassettePaperSpaceSettings& operator=(const CCassettePaperSpaceSettings& other);
    CCassettePaperSpaceSettings& operator=(const CCassettePaperSpaceSettingsData& other);

    // The document's record: nothing below format 546; the format is the
    // archive's document's.
    void Serialize(CArchive& ar);
    // The record's stored form at the format.
    void vSerializeSettings(CArchive& ar, int nFormat);

    // A cassette panel that is on the sheet answers for itself: its
    // viewport's display flag 10 is its truss marks and its viewport's own
    // flag the viewport flag, so that the record and the drawing never
    // disagree.
    bool bGetTrussMarks(const GUID& guidPanel) const override;
    void vSetTrussMarks(bool bValue, const GUID& guidPanel) override;
    bool bGetViewportFlag(const GUID& guidPanel) const override;
    void vSetViewportFlag(bool bValue, const GUID& guidPanel) override;

    CCassettePaperSpace* m_pOwner = nullptr;

private:
    CRModelViewPort* pFindCassetteViewPort(const GUID& guidPanel) const;
};
