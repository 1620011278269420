<?xml version="1.0"?>
<tileset name="set" tilewidth="10" tileheight="10"><image source="tmx_external_tiles.png"/></tileset>