// The settings record of a cassette drawing sheet, and of the project's
// default for new cassettes.
#pragma once

#include "platform/brelutils/CassetteSheetSettings.h"

class CArchive;
class CCassettePaperSpace;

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

    CCassettePaperSpace* m_pOwner = nullptr;
};
