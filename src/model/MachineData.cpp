// placeholder until the configuration object lands
