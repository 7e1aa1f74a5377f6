// The batched cutting bill's run, kept by the main window: the trusses of
// the chosen scope split into groups, one cutting-list order per group to
// the truss design program, and over several projects one collective bill.
// Every step first asks for the running design program and ends without one.
#pragma once

#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxString.h"

class CKapDoc;

class CRCutBillRun
{
public:
    void vStart(int bSelected, int nSet, int bLayers, int bLoose, long nPrintFlags, bool bFirst, int nCopiesWanted);
    void vStartCollective(const CStringList& lstChosen, int bSelected, int nSet, int bLayers, int bLoose,
                          long nPrintFlags);
    void vNextGroup(bool bFirst);
    void vNextProject();

    // The options of one pass's design-file writes before the questions add
    // theirs: quantities only, per group, of the selection, of the set.
    UINT nDesignFileOptions() const;
    // The design files of the pass's trusses of each name, each name then
    // replaced by its truss's design name; a set stop flag ends the writes.
    void vWriteDesignFiles(CKapDoc* pDoc, const CObArray& aPass, CStringArray& aNames, UINT nOptions,
                           const BYTE* pbStop);

    // One group's order: the flags, the copies, the group with groups, the
    // design names.
    static CString strBuildOrder(long nPrintFlags, bool bCollectiveFirst, int nCopiesWanted, bool bWithGroups,
                                 const CString& strGroup, const CString& strNames);

    short nProductionSet = 0;
    short nCopies = 0;
    int bSelectedOnly = 0;
    int bCurrentLayers = 0;
    int bLooseTimber = 0;
    int bGroups = 0;
    long nFlags = 0;
    int nGroup = -1;
    int nGroupCount = 0;
    CStringArray astrGroups;
    CObArray trusses;
    CStringList lstProjects;
    CString strStartProject;
    int bOpenedHere = 0;
    CStringArray astrProjects;
    BYTE bFirstOrder = 0;
};

// Each name, a trussmark or a design name of the project, replaced by the
// design name its truss is designed under now; unknown names stay.
void vMapToDesignNames(CStringArray& aNames, CKapDoc* pDoc);
