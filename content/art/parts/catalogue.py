def pictures():
    return []
def tables(names):
    return [], []
