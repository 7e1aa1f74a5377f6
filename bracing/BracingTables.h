// The bracing tables the truss design program writes into the design file
// of every truss it designed (section "Bracing"): where the truss needs
// chord braces, runners, web braces and battens. The generators read them;
// the program never writes them.
#pragma once

#include "core/GPoint.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/AfxTempl.h"

class CKapDoc;

// What chord and web lines share: the joints at both ends (counting from 1),
// the kind, the brace count and the two ends in the truss's own plane (x
// along the truss from its design origin, z up).
class CRBraceLocation
{
public:
    int nJoint1 = 0;
    int nJoint2 = 0;
    int nKind = 0;
    int nCount = 0;
    CGPoint ptStart;
    CGPoint ptEnd;

protected:
    // The first eight items of a line.
    void vTakeLocation(const CStringArray& asItems);
};

// A chord location; the kind is 0 rafter, 1 ceiling, 2 design, 3 plywood,
// and the count the braces spaced along the member for the design generator.
class CRBraceChord : public CRBraceLocation
{
public:
    // Eight items at least; a ninth gives the fixing width.
    bool bParse(const CString& strLine);

    double dFixWidth = 0.0;
};

// A web location; the kind is 1 chevron, 2 raking, and a web with a count is
// a design web. The extra value is used by no generator.
class CRWeb : public CRBraceLocation
{
public:
    // Nine items at least; a tenth gives the extra value.
    bool bParse(const CString& strLine);

    int nFixWidth = 0;
    int nExtra = 0;
};

class CRBraceRunner
{
public:
    // Five items at least.
    bool bParse(const CString& strLine);

    CGPoint ptPos;
    double dDepth = 0.0;
    double dWidth = 0.0;
    double dSlope = 0.0;
};

// One batten line: eleven values in the order the batten generator uses them.
class CRBattenAlgorithm
{
public:
    // Eleven items at least; the angle (item 3) folds into 0..90.
    bool bParse(const CString& strLine);

    double m_adValues[11] = {};

    // The values by what the batten generator makes of them; from and to
    // are distances along the truss from its design origin, either order.
    double dFrom() const { return m_adValues[0]; }
    double dTo() const { return m_adValues[1]; }
    double dSlope() const { return m_adValues[2]; }
    double dFirst() const { return m_adValues[3]; }
    // 0: no separate second batten.
    double dSecond() const { return m_adValues[4]; }
    double dEndGap() const { return m_adValues[5]; }
    double dFirstDepth() const { return m_adValues[6]; }
    double dFirstWidth() const { return m_adValues[7]; }
    // Above 0 the largest even spacing, below 0 a fixed one.
    double dSpacing() const { return m_adValues[8]; }
    double dDepth() const { return m_adValues[9]; }
    double dWidth() const { return m_adValues[10]; }
};

using CRBraceChordAr = CArray<CRBraceChord*, CRBraceChord*>;
using CRWebAr = CArray<CRWeb*, CRWeb*>;
using CRBraceRunnerAr = CArray<CRBraceRunner*, CRBraceRunner*>;
using CRBattenAlgorithmAr = CArray<CRBattenAlgorithm*, CRBattenAlgorithm*>;

// Each appends the records of the file's lines that parse; the caller owns
// them. A missing file or section gives none.
void vReadBraceChords(const CString& strFile, CRBraceChordAr& aChords);
void vReadBraceRunners(const CString& strFile, CRBraceRunnerAr& aRunners);
void vReadBraceWebs(const CString& strFile, CRWebAr& aWebs);
// The first missing batten line ends the list.
void vReadBattenLines(const CString& strFile, CRBattenAlgorithmAr& aBattens);

// The records of one kind for every design name of a truss group; owns the
// arrays and their records.
template <class T>
class CRZqiData
{
public:
    using CRecordAr = CArray<T*, T*>;
    using PFN_READ = void (*)(const CString& strFile, CRecordAr& aRecords);

    CRZqiData() { m_map.InitHashTable(10); }
    ~CRZqiData() { vDeleteAll(); }
    CRZqiData(const CRZqiData&) = delete;
    CRZqiData& operator=(const CRZqiData&) = delete;

    // The records of the design name; none when the name was not read.
    CRecordAr* pLookup(const CString& strName) const
    {
        void* p = nullptr;
        return m_map.Lookup(strName, p) ? static_cast<CRecordAr*>(p) : nullptr;
    }

    // Reads each name's design file afresh, replacing what the name held.
    void vFill(const CKapDoc& doc, const CStringArray& asNames, PFN_READ pfnRead);

    // The design names read, in the map's order.
    void vGetNames(CStringArray& asNames) const
    {
        for (POSITION pos = m_map.GetStartPosition(); pos != nullptr;)
        {
            CString strName;
            void* p = nullptr;
            m_map.GetNextAssoc(pos, strName, p);
            asNames.Add(strName);
        }
    }

    void vDeleteAll()
    {
        for (POSITION pos = m_map.GetStartPosition(); pos != nullptr;)
        {
            CString strName;
            void* p = nullptr;
            m_map.GetNextAssoc(pos, strName, p);
            auto* pRecords = static_cast<CRecordAr*>(p);
            vDeleteRecords(*pRecords);
            delete pRecords;
        }
        m_map.RemoveAll();
    }

private:
    static void vDeleteRecords(CRecordAr& aRecords)
    {
        for (INT_PTR i = 0; i < aRecords.GetSize(); ++i)
            delete aRecords[i];
        aRecords.RemoveAll();
    }
    CMapStringToPtr m_map;
};

// The design file of a design name in the project's job folder.
CString strGetBracingTableFile(const CKapDoc& doc, const CString& strName);

template <class T>
void CRZqiData<T>::vFill(const CKapDoc& doc, const CStringArray& asNames, PFN_READ pfnRead)
{
    for (INT_PTR i = 0; i < asNames.GetSize(); ++i)
    {
        CRecordAr* pRecords = pLookup(asNames[i]);
        if (pRecords != nullptr)
            vDeleteRecords(*pRecords);
        else
            pRecords = new CRecordAr;
        pfnRead(strGetBracingTableFile(doc, asNames[i]), *pRecords);
        m_map.SetAt(asNames[i], pRecords);
    }
}
