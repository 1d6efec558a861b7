// A template engine header the connector engine may not include.
