'use strict';
// Web pages for the web view: Chinese text, a picture, links, a command link
// and a page that calls the application back. Plain GET pages under
// /qxapp_server/web/..., answered as HTML (the picture as SVG).

const HTML_TYPE = 'text/html; charset=utf-8';

const PICTURE = `<svg xmlns="http://www.w3.org/2000/svg" width="120" height="60">
<rect width="120" height="60" rx="8" fill="#27ae60"/><circle cx="30" cy="30" r="18" fill="#f1c40f"/></svg>`;

function page(title, body) {
  return `<!DOCTYPE html><html><head><meta charset="utf-8"><title>${title}</title>
<meta name="viewport" content="width=device-width">
<style>body{font-family:sans-serif;margin:0;padding:12px;color:#222;background:#fff}
a{display:block;font-size:20px;padding:12px 0;color:#1565c0}
h1{font-size:26px;color:#c0392b}p{font-size:17px;line-height:1.6}</style></head>
<body>${body}</body></html>`;
}

const PAGES = {
  'web/page': page('考试资讯', `<h1>欢迎使用考试助手</h1>
<p id="intro">这是一段中文测试文本，网页视图应当正确显示汉字、图片和链接。</p>
<img id="picture" src="picture" width="120" height="60">
<a id="next" href="second">下一页</a>
<a id="command" href="qxapp://command?id=42">命令链接</a>
<p>春眠不觉晓，处处闻啼鸟。</p><p>夜来风雨声，花落知多少。</p>
<p style="margin-top:900px">页面底部</p>`),
  'web/second': page('第二页', '<h1>第二页</h1><p id="intro">这里是第二页的内容。</p>'),
  'web/callback': page('回调', `<p>正在回到应用……</p>
<script>window.addEventListener('load', function () { location.href = 'qxapp://callback?result=ok'; });</script>`),
};

module.exports = {
  paths: [...Object.keys(PAGES), 'web/picture'],
  handle(ctx) {
    if (ctx.path === 'web/picture') return { raw: PICTURE, contentType: 'image/svg+xml' };
    return { raw: PAGES[ctx.path], contentType: HTML_TYPE };
  },
};
