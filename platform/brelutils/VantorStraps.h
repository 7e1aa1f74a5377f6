// The production system's catalogue of standard restraint straps: their
// names, and per strap its texts and sizes. The catalogue holds what has
// been made known to it in this process; without that it is empty and
// answers false, as when the production system is not installed.
#pragma once

#include "platform/afx/AfxString.h"

class CStringArray;

class CRestraintStrapsSettings
{
public:
    // Text 0 the product name, text 1 the strap's mark.
    CString m_astrTexts[2];
    // Number 1 the length, 2 the width and 3 the depth, in mm.
    double m_adNumbers[4] = {0, 0, 0, 0};

    const CString& strGetMark() const { return m_astrTexts[1]; }
    double dGetLength() const { return m_adNumbers[1]; }
    double dGetWidth() const { return m_adNumbers[2]; }
    double dGetDepth() const { return m_adNumbers[3]; }
};

namespace VantorLink
{
// Appends every strap name; false when the catalogue has none.
bool GetAllStrapNames(CStringArray& aNames);
// False when the catalogue has no strap of the name; the record is then
// left as it was. The last argument is the catalogue's variant, 0 here.
bool GetRestraintStrapSetting(const CString& strName, CRestraintStrapsSettings& settings, int nVariant);
void vRegisterStrap(const CString& strName, const CRestraintStrapsSettings& settings);
void vClearStraps();
} // namespace VantorLink
