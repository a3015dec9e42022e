def render(parts, variations, dress, sheet):
    a = dress(parts, variations, [], (1.0, 0.95, 0.89), (0.72, 0.48, 0.25), (0.39, 0.28, 0.18), "figure_bare.png")
