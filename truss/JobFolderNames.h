// A pass over many trusses that asks each whether its PDF drawing is there:
// the truss list's fill and its state refreshes.
#pragma once

#include "platform/afx/AfxString.h"
#include "platform/win32/WinPath.h"

class CKapDoc;

// The names in a project's job folder, taken once for the pass: a truss
// whose PDF names are not among them needs no look on disk, which for a
// missing file is a look at the whole name and then at the folder's names.
class CRJobFolderNames
{
public:
    explicit CRJobFolderNames(CKapDoc* pDoc);
    // The job folder as the trusses name it, with its closing backslash.
    CString m_strFolder;
    KvFolderNames m_names;
};
