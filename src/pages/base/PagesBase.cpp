// The page library: components shared by the configuration pages.
