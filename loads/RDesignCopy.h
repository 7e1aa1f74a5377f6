// One copy of a truss's design onto the trusses of other marks: the
// targets are cleared of their old results first, take the source's design
// files, and then have their own state read and their files written again.
#pragma once

#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxString.h"

class CKapDoc;

class CRDesignCopy
{
public:
    // The source's spacing is the [Load] CC of its first design file, 0
    // when that file has none.
    CRDesignCopy(CKapDoc* pDoc, const CString& strSourcePath, const CStringArray& aSourceNames,
                 const CStringArray& aSourceDataFiles);

    // The designed trusses of the marks lose their result and data files
    // and start again from the document's defaults.
    void vPrepareTargets(const CStringArray& aTargetMarks);
    // The source's design file over the design file of one truss per design
    // name of the trusses; nothing is copied without bCopy.
    void vCopyDesign(bool bCopy, const CObArray& aTrusses);
    void vFinish(const CObArray& aTrusses, bool bRewrite);

    double dGetSourceSpacing() const { return m_dSourceSpacing; }

private:
    CKapDoc* m_pDoc;
    CString m_strSourcePath;
    CStringArray m_aSourceNames;
    CStringArray m_aSourceDataFiles;
    double m_dSourceSpacing = 0.0;
};
