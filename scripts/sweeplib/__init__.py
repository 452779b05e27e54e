"""The balance sweep (scripts/sweep.py): many seeded bot runs on a Dask cluster, their figures and page."""
