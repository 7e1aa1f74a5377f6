// The project's truss print record: which of the design program's print
// configurations each trussmark (or group) prints with in the three columns
// of the truss print sheet, and the order of the trussmarks last printed.
#pragma once

#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxString.h"

class CArchive;
class CKapDoc;

class CRPrintTrussData
{
public:
    enum { nColumns = 3 };

    // "(none)" (-1), "(default)" (0), then every configuration the design
    // program's INI names for the project's design code.
    static void vBuildConfigList(CStringArray& aList, const CKapDoc* pDoc);
    // The list entry of a configuration: its name, 32 blanks, a bar and
    // its number.
    static CString strMakeEntry(const CString& strName, int nNumber);
    // The number after the first bar, 0 for a text without one.
    static int nGetEntryNumber(const CString& strEntry);
    // The place in the list of the entry with the configuration number, -1
    // when the list has none.
    static INT_PTR nFindEntry(const CStringArray& aList, int nNumber);

    // The map of column 1 always, column 2 from format 400, column 3 from
    // 450, the order from 280. Writing drops the entries whose trussmark no
    // truss carries; reading takes each stored number's entry of the
    // configuration list rebuilt for the document.
    void Serialize(CArchive& ar, int nFormat, const CKapDoc* pDoc);

    CMapStringToString m_amapConfigs[nColumns];
    CStringArray m_aOrder;
    CStringArray m_aConfigs;

private:
    void vSerializeMap(CArchive& ar, CMapStringToString& map, const CKapDoc* pDoc);
};
