// The marks of the project's decking sheets: sheets of one sheet type whose
// cut sizes agree within 0.1 mm share a mark, and larger sheets carry the
// earlier marks. The document keeps one record; it renames sheets when the
// order of the sizes changes and closes gaps after deletions.
#pragma once

#include "platform/afx/AfxString.h"
#include "platform/win32/WinGuid.h"

#include <map>
#include <vector>

class CArchive;
class CRDeckingComponent;

struct CRComponentNameEntry
{
    double dCutWidth = 0.0;
    double dCutLength = 0.0;
    GUID guidSheetType{};
    CString strMark;
    short nSubType = 0;
};

using CRComponentNameList = std::vector<CRComponentNameEntry>;
using CRMarkMap = std::map<CString, CString>;

class CRComponentNames
{
public:
    // Adds an entry and renames other sheets when the sheet's size is new;
    // empty without a sheet, a document or a catalogue.
    CString GetName(const CRDeckingComponent* pSheet);
    // Drops the entries whose marks no sheet of the sub-type carries and
    // closes the gaps that leaves.
    void vPurge(int nSubType);
    // Into the list of the entry's sub-type.
    void vAddEntry(const CRComponentNameEntry& entry);
    void vRemoveAll();

    void Serialize(CArchive& ar);
    static void vSerializeList(short nFormatVersion, CRComponentNameList& list, CArchive& ar);

    // List 0: free sheets and sheets of decking areas; list 1: sheets of openings.
    CRComponentNameList m_aLists[2];

private:
    CRComponentNameList& listFor(int nSubType) { return m_aLists[nSubType != 0 ? 1 : 0]; }
};

// By mark; false when either sheet is missing.
bool bComponentNameLess(const CRDeckingComponent* a, const CRDeckingComponent* b);
