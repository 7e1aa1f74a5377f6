// Design files, with their results, taken from another file set in place of
// the design files of the project's trusses of a mark: the targets are
// cleared when the source lies in another folder, the files are copied, the
// centre distance is compared, the keys that must not travel are removed
// and the load transfer is read again.
#pragma once

#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxString.h"

class CKapDoc;
class CRTruss;

class CRDesignFileImport
{
public:
    // The source's member type and centre distance come from its first
    // design file, read only when there are data files to go with it.
    CRDesignFileImport(CKapDoc* pDoc, const CString& strSourcePath, const CStringArray& aSourceDesignFiles,
                       const CStringArray& aSourceDataFiles);

    // From another folder only: the designed trusses of the marks lose
    // their files and start again from the project's defaults.
    void vPrepareTargets(const CStringArray& aTargetMarks);
    // One truss per design name of the trusses takes the source's files
    // (with bCopy); from the project's own folder the centre distance is
    // then compared.
    void vImportGroup(bool bCopy, const CObArray& aTrusses);
    void vRefreshTrusses(const CObArray& aTrusses, bool bRewrite);

    bool bIsOtherFolder() const { return m_bOtherFolder; }
    double dGetSourceSpacing() const { return m_dSourceSpacing; }

private:
    void vCopyFiles(CRTruss* pTruss);
    void vCheckSpacing(CRTruss* pTruss);

    CKapDoc* m_pDoc;
    short m_nSourceType = 0;
    bool m_bOtherFolder = false;
    double m_dSourceSpacing = 0.0;
    const CStringArray& m_aSourceDesignFiles;
    const CStringArray& m_aSourceDataFiles;
};
