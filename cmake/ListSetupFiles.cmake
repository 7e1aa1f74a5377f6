# Names every file KapSetup has just made under kap/ (paths relative to
# the build folder), so that the installation takes these and nothing that
# a program run from the build folder writes there later.
file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/kap/*)
list(SORT files)
list(JOIN files "\n" text)
file(WRITE ${ROOT}/kap-files.txt "${text}\n")
