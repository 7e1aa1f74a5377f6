[List]
Truss1=600,3000
Truss2=3000,3000
