// The project's pick-list print settings: the page grid of the pick-list
// print, the cells that hold its text and its plane drawing, two texts and
// the two lists the production print keeps.
#pragma once

#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxString.h"

class CArchive;

class CRPlmSettingsData
{
public:
    CRPlmSettingsData() = default;
    CRPlmSettingsData(const CRPlmSettingsData& other) { *this = other; }
    CRPlmSettingsData& operator=(const CRPlmSettingsData& other);

    // The document behind the archive gives the format version.
    void Serialize(CArchive& ar);
    // Lists of older files separated their columns by ", " where newer ones
    // use "?", and used "?" where newer ones use the currency sign.
    static void vUpgradeList(CStringArray& aList);

    // The ranges of the settings page are its own; the record takes any value.
    int m_nRows = 3;
    int m_nColumns = 3;
    int m_nTextRow = 1;
    int m_nTextColumn = 1;
    int m_nPlaneRow = 1;
    int m_nPlaneColumn = 1;
    int m_bTextActive = 1;
    int m_bPlaneActive = 1;
    CString m_strText;
    CString m_strText2;
    CStringArray m_aList1;
    CStringArray m_aList2;
};

// The pick-list print code calls the record by its own name.
using CRPlmData = CRPlmSettingsData;

// Index of the first entry equal to the text, letter case counting; -1 for none.
INT_PTR nFindText(const CStringArray& aList, const CString& strText);
