#pragma once

// The steel profiles that the truss design program ships in its data folder;
// new columns and beams take their size from the first one of their kind.

#include "platform/afx/AfxString.h"

#include <vector>

class CRBeamProfile
{
public:
    CRBeamProfile() = default;
    // The design program pads names with blanks; the lists show them without.
    CRBeamProfile(const CString& strName, short nId, short nGroup, int nDepth, short nWidth);

    CString m_strName;
    int m_nId = 0;
    int m_nGroup = 0;
    int m_nDepth = 0;
    int m_nWidth = 0;
};

// Never stored: the lists are read afresh whenever a member is made.
using CRBeamProfileAr = std::vector<CRBeamProfile>;

// "Universal Column" profiles with bColumns set, else "Universal Beam" ones, in
// the order of the design program's profile file. Missing or damaged files
// give a shorter or empty list and no message. The files are only read.
void vGetBeamProfiles(CRBeamProfileAr& aProfiles, bool bColumns);

// The profiles a steel member may be given: universal columns with
// nColumns 1, universal beams with 0, each with its size value and width.
void vReadBeamProfiles(CRBeamProfileAr& aProfiles, int nColumns);

// The dimension entry that carries a steel member's profile size: the
// design list's entry 2, else the member's first own entry.
class CRDimensions;
int nGetProfileDimId(const CRDimensions& dims);
